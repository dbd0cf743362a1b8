// "Did you mean": the nearest name to a mistyped one, or none when nothing is near.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/NameSuggestion.h"

namespace {

TEST(NameSuggestion, OffersTheNearestNameOrNone) {
    const std::vector<std::string> scenes = {"Start", "Aquarium", "FloatingRoom", "Planets", "Gems", "Galaxy"};
    const std::vector<std::string> commands = {"scenario", "scenes", "render", "remote", "run", "view"};
    const std::vector<std::string> options = {"--frame-cap", "--fps", "--frames", "--size", "--still"};
    struct Case {
        const char* typed;
        const std::vector<std::string>* names;
        const char* expected;
    } cases[] = {
        {"planets", &scenes, "Planets"},        // another case
        {"Plnets", &scenes, "Planets"},         // a letter left out
        {"Plaents", &scenes, "Planets"},        // two letters swapped
        {"Floating", &scenes, "FloatingRoom"},  // cut short
        {"Gams", &scenes, "Gems"},
        {"Xyz", &scenes, ""},                   // nothing near
        {"Galaxies", &scenes, ""},              // three edits from a six-letter name is too far
        {"Planets", &scenes, ""},               // the name itself needs no hint
        {"", &scenes, ""},
        {"rendr", &commands, "render"},
        {"scene", &commands, "scenes"},
        {"veiw", &commands, "view"},
        {"--frame", &options, "--frames"},
        {"--stil", &options, "--still"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(engine::NameSuggestion::Closest(c.typed, *c.names), c.expected);
    }
    EXPECT_EQ(engine::NameSuggestion::Hint("rendr", commands), " (did you mean \"render\"?)");
    EXPECT_EQ(engine::NameSuggestion::Hint("Xyz", commands), "");
}

}  // namespace
