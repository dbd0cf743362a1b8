/*
 * Checks two pure helpers, scene name extraction and linear remapping, each against a table of
 * inputs and results. Neither needs an engine or a data folder.
 */
#include <gtest/gtest.h>

#include "app/core/Utils.h"

using app::Utils;

TEST(Utils, SceneNameIsTheTextBetweenTheLastSlashAndTheLastDot) {
    struct Case {
        const char* path;
        const char* name;
    };
    // A dot counts only after the last slash: in "a.b/Ocean" the last dot is at index 1 and the
    // slash at 3, so the name runs to the end.
    const Case cases[] = {
        {"a/b/Ocean.ext", "Ocean"},
        {"scenes/WallpaperThemes/Ocean.json", "Ocean"},
        {"Ocean.ext", "Ocean"},
        {"a/b/My.Ocean.json", "My.Ocean"},
        {"a.b/c/Ocean.json", "Ocean"},
        {"a/.json", ""},
        {"/Ocean.json", "Ocean"},
        {"a/b/Oc\xC3\xA9" "an.json", "Oc\xC3\xA9" "an"},
        // Paths that break the catalog's rule still give something sensible.
        {"a/b/Ocean", "Ocean"},
        {"a.b/Ocean", "Ocean"},
        {"a/b/", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::GetSceneNameFromScenePath(c.path), c.name) << c.path;
}

TEST(Utils, RemapIsLinearAndUnclamped) {
    struct Case {
        float v, inMin, inMax, outMin, outMax, expected;
    };
    // Either range may run backwards: 7 from [10, 0] is (7 - 10) / (0 - 10) = 0.3, and 2 from [0,
    // 4] to [10, -10] is 10 + 0.5 * -20 = 0.
    const Case cases[] = {
        {5, 0, 10, 0, 100, 50},     {0, 0, 10, 0, 100, 0},     {10, 0, 10, 0, 100, 100},
        {15, 0, 10, 0, 100, 150},   {-5, 0, 10, 0, 100, -50},  {2, 0, 4, 10, -10, 0},
        {0.25f, 0, 1, 1, 3, 1.5f},  {7, 10, 0, 0, 1, 0.3f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Utils::Remap(c.v, c.inMin, c.inMax, c.outMin, c.outMax), c.expected)
            << c.v << " from [" << c.inMin << ", " << c.inMax << "] to [" << c.outMin << ", " << c.outMax << "]";
}
