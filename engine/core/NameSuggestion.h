#pragma once
// "Did you mean" for a mistyped name: a command, option or scene on the command line, a component
// type or field in a content file.
#include <string>
#include <vector>

namespace engine {

class NameSuggestion {
public:
    // The candidate closest to `typed`: the same name in another case, one that starts with it, or
    // one a few edits away (about one per three letters); "" when none is that close.
    static std::string Closest(const std::string& typed, const std::vector<std::string>& candidates);
    // " (did you mean \"NAME\"?)" for the closest candidate, or "" when there is none.
    static std::string Hint(const std::string& typed, const std::vector<std::string>& candidates);
};

}  // namespace engine
