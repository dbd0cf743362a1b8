/*
 * Fixes how ConfigValue turns its text into a boolean, an integer or a string. Reading never
 * fails: text that doesn't fit the asked type gives false or zero, so callers can't tell a bad
 * value from a real false or 0.
 */
#include <gtest/gtest.h>

#include "platform/remoteconfig/ConfigValue.h"

using platform::ConfigValue;
using platform::ValueSource;

TEST(ConfigValue, BooleansFromTheUsualSpellingsAnythingElseFalse) {
    struct Case {
        const char* text;
        bool expected;
    };
    // Letter case doesn't matter, but the whole text must match: " true" and "truee" are both
    // false, and so is "2", as numbers other than 1 don't count as true.
    const Case cases[] = {
        {"true", true},   {"TRUE", true},  {"True", true},   {"1", true},      {"yes", true}, {"Y", true},
        {"on", true},     {"ON", true},    {"t", true},      {"false", false}, {"0", false},  {"no", false},
        {"off", false},   {"", false},     {"2", false},     {" true", false}, {"truee", false},
        {"enabled", false}, {"-1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ConfigValue(c.text, ValueSource::Remote).BooleanValue(), c.expected) << c.text;
}

TEST(ConfigValue, IntegersFromDecimalTextAnythingElseZero) {
    struct Case {
        const char* text;
        int64_t expected;
    };
    // Both ends of the 64-bit range are read exactly, while one past the maximum gives 0 rather
    // than being clamped. A valid start isn't enough either: "12abc" gives 0, not 12.
    const Case cases[] = {
        {"0", 0},
        {"1000", 1000},
        {"-3", -3},
        {"+7", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", 0},  // does not fit
        {"", 0},
        {"+", 0},
        {"+-1", 0},
        {"12abc", 0},
        {"1.5", 0},
        {" 4", 0},
        {"0x10", 0},
        {"true", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ConfigValue(c.text, ValueSource::Remote).LongValue(), c.expected) << c.text;
}

TEST(ConfigValue, NoValueReadsFalseZeroAndEmpty) {
    ConfigValue none;
    EXPECT_FALSE(none.BooleanValue());
    EXPECT_EQ(none.LongValue(), 0);
    EXPECT_EQ(none.StringValue(), "");
    EXPECT_EQ(none.Source(), ValueSource::Static);
    EXPECT_EQ(ConfigValue("#3662E9", ValueSource::Default).StringValue(), "#3662E9");
}
