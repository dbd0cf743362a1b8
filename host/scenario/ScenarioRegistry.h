#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace host {

class ScenarioContext;

// Text in double quotes, as failure messages show a word of the script.
std::string Quoted(const std::string& text);

// A command's handler gets the words after its registered prefix (quotes removed) and the raw rest
// of the line after the prefix (trimmed, comment removed), for commands that end with free text.
using ScenarioHandler =
    std::function<void(ScenarioContext& ctx, const std::vector<std::string>& words, const std::string& rest)>;

// The commands of scenario scripts, keyed by one or more leading words ("frames", "expect log");
// the longest registered prefix of a line wins. Register from a static initialiser in
// host/scenario/<Area>Commands.cpp and document the commands in docs/scenarios.md.
class ScenarioRegistry {
public:
    static bool Register(const std::string& prefix, ScenarioHandler handler);
    // Called by `mark`, so an area can note where its own records stand.
    static bool RegisterMarkHook(std::function<void(ScenarioContext&)> hook);

    // The handler for a line's words and how many words its prefix took; null when none matches.
    static const ScenarioHandler* Match(const std::vector<std::string>& words, size_t& prefixWords);
    static std::vector<std::string> Prefixes();
    static void RunMarkHooks(ScenarioContext& ctx);

    // Line helpers. Split: words at blanks; "double quotes" keep blanks inside one word; a word that
    // starts with # starts a comment. StripComment removes such a comment from a raw line.
    static std::vector<std::string> Split(const std::string& line);
    static std::string StripComment(const std::string& line);
    // The raw text after the first n words of text, trimmed; one quoted string loses its quotes.
    static std::string RestAfter(const std::string& text, size_t n);
    static std::string Unquote(const std::string& text);
};

}  // namespace host
