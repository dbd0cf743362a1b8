/*
 * Checks how quality levels are loaded from JSON, changed and applied. Most tests load the shared
 * LEVELS into a fresh QualitySettings and then read the current level and the values that follow
 * from it. Version tells users of the settings when to rebuild, so it must change with the level
 * and stay put when a call changes nothing. A load that fails must return false with an error text
 * and leave the earlier levels in place.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/QualitySettings.h"
#include "tests/engine/render/RenderTestSupport.h"

using engine::QualitySettings;
using nlohmann::json;

namespace {

// The first two levels leave out antiAliasing, which then reads as 1 sample. Ultra asks for a
// scale of 5.0 to show the clamp to 2.0.
const json LEVELS = json::parse(R"({
  "levels": [
    {"name": "Very Low", "renderScale": 0.5},
    {"name": "Low", "renderScale": 0.75},
    {"name": "High", "renderScale": 1.0, "antiAliasing": 4},
    {"name": "Ultra", "renderScale": 5.0, "antiAliasing": 8}
  ],
  "default": 1
})");

TEST(QualitySettingsTest, LoadsLevelsInOrderAndStartsAtTheDefault) {
    QualitySettings q;
    std::string error;
    ASSERT_TRUE(q.Load(LEVELS, error)) << error;
    EXPECT_EQ(q.Names(), (std::vector<std::string>{"Very Low", "Low", "High", "Ultra"}));
    EXPECT_EQ(q.GetQualityLevel(), 1);
    EXPECT_FLOAT_EQ(q.RenderScale(), 0.75f);
    EXPECT_EQ(q.AntiAliasingSamples(), 1);
    EXPECT_FLOAT_EQ(q.Levels()[3].renderScale, 2.0f);  // clamped
}

TEST(QualitySettingsTest, RaiseLowerAndSetStayInRange) {
    rendertest::LogCapture log;
    QualitySettings q;
    std::string error;
    ASSERT_TRUE(q.Load(LEVELS, error));
    const unsigned v0 = q.Version();
    q.IncreaseLevel();
    EXPECT_EQ(q.GetQualityLevel(), 2);
    EXPECT_EQ(q.AntiAliasingSamples(), 4);
    EXPECT_NE(q.Version(), v0);
    q.IncreaseLevel();
    q.IncreaseLevel();  // already the highest
    EXPECT_EQ(q.GetQualityLevel(), 3);
    const unsigned vTop = q.Version();
    q.IncreaseLevel();
    EXPECT_EQ(q.Version(), vTop);  // nothing changed, nothing to rebuild
    q.SetQualityLevel(0);
    q.DecreaseLevel();
    EXPECT_EQ(q.GetQualityLevel(), 0);
    q.SetQualityLevel(9);
    EXPECT_EQ(q.GetQualityLevel(), 3);
    q.SetQualityLevel(-2);
    EXPECT_EQ(q.GetQualityLevel(), 0);
    // Only the two calls with 9 and -2 are logged. Stepping past either end is silent.
    EXPECT_EQ(log.Count("out of range"), 2);
}

TEST(QualitySettingsTest, DeferredMultisamplingWaitsForTheNextRebuild) {
    QualitySettings q;
    std::string error;
    ASSERT_TRUE(q.Load(LEVELS, error));
    // With false, the sample count waits: it stays at the 1 of the default level until
    // ApplyPendingChanges makes it 4.
    q.SetQualityLevel(2, false);
    EXPECT_FLOAT_EQ(q.RenderScale(), 1.0f);  // cheap change applies at once
    EXPECT_EQ(q.AntiAliasingSamples(), 1);
    q.ApplyPendingChanges();
    EXPECT_EQ(q.AntiAliasingSamples(), 4);
}

TEST(QualitySettingsTest, BadSettingsAreRefusedAndTheOldLevelsKept) {
    const char* bad[] = {
        R"([])",
        R"({"levels": []})",
        R"({"levels": [{"renderScale": 1}]})",
        R"({"levels": [{"name": ""}]})",
        R"({"levels": [{"name": "A", "renderScale": "big"}]})",
        R"({"levels": [{"name": "A", "antiAliasing": 3}]})",
        R"({"levels": [{"name": "A"}], "default": 1})",
        R"({"levels": [{"name": "A"}], "default": "A"})",
    };
    for (const char* text : bad) {
        QualitySettings q;
        std::string error;
        EXPECT_FALSE(q.Load(json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty());
        // These are the levels an object has before any load, so a refused file must not have
        // replaced even part of them.
        EXPECT_EQ(q.Names(), (std::vector<std::string>{"Low", "Medium", "High"})) << text;
    }
    QualitySettings q;
    std::string error;
    EXPECT_FALSE(q.LoadFile("/nonexistent/quality.json", error));
    EXPECT_NE(error.find("/nonexistent/quality.json"), std::string::npos);
}

} // namespace
