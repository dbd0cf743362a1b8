// `pellar components [TYPE] [--markdown]`: what content can name, from the registries themselves.
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/core/Engine.h"
#include "host/cli/ContentReference.h"
#include "host/cli/HostCommands.h"
#include "engine/core/NameSuggestion.h"

namespace host {
namespace {

struct Options {
    // Empty means every type.
    std::string type;
    bool markdown = false;
};

// With --markdown the whole reference is printed and a TYPE given beside it is ignored.
std::function<int()> Setup(CLI::App& sub) {
    auto o = std::make_shared<Options>();
    sub.add_option("type", o->type, "Only this component type, data asset type or shader");
    sub.add_flag("--markdown", o->markdown, "The whole reference as Markdown (docs/content.md)");
    return [o] {
        engine::Engine engine;  // components are made to read their values
        const std::vector<ContentReference::Type> types = ContentReference::Collect();
        if (o->markdown) {
            // The text goes in as an argument, not as the format string, since the reference
            // itself contains braces such as {...}.
            fmt::print("{}", ContentReference::Markdown(types));
            return 0;
        }
        const std::string text = ContentReference::Text(types, o->type);
        // Text returns nothing only when a name was given and no type has exactly that name, as
        // long as any type is registered. The names are gathered just for the hint, and 2 tells
        // the caller that the command line was at fault.
        if (text.empty()) {
            std::vector<std::string> names;
            for (const ContentReference::Type& t : types) names.push_back(t.name);
            fmt::print(stderr, "pellar components: no component type, data asset type or shader named \"{}\"{}; "
                               "`pellar components` lists them all\n", o->type, engine::NameSuggestion::Hint(o->type, names));
            return 2;
        }
        fmt::print("{}", text);
        return 0;
    };
}

// Registration happens as a side effect of initialising this constant, before the command line is
// looked at.
[[maybe_unused]] const bool registered = HostCommands::Register(
    {"components", "Every component type, data asset type and shader content can name, with fields and defaults", Setup});

}  // namespace
}  // namespace host
