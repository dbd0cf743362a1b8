// Adaptive quality driven by steady and changing frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/runtime/FpsDisplay.h"
#include "app/runtime/QualityAdaption.h"
#include "app/runtime/QualityManager.h"
#include "app/runtime/TargetFramerate.h"
#include "engine/render/QualitySettings.h"
#include "tests/app/runtime/RuntimeFixture.h"

using namespace engine;

namespace {

// A frame a hair shorter than 1 / fps: 1 / (1 / 60.0f) is 59.999996 in float, which the whole-frame
// sample truncates to 59, so steady rates are stepped with frames that read back as the rate itself.
float FrameOf(float fps) { return std::nextafter(1.0f / fps, 0.0f); }

class AdaptiveQuality : public runtimetest::RuntimeFixture {
protected:
    AdaptiveQuality() {
        std::string error;
        EXPECT_TRUE(QualitySettings::Current().Load(
            nlohmann::json::parse(R"({"levels": [{"name": "Low"}, {"name": "Medium"}, {"name": "High"}], "default": 0})"),
            error))
            << error;
        Application::SetDebugBuild(true);
    }
    ~AdaptiveQuality() override {
        Application::SetDebugBuild(false);
        QualitySettings::Current() = QualitySettings();
    }
    app::QualityAdaption* Adaption() {
        adaption = Make("Quality")->AddComponent<app::QualityAdaption>();
        ref = adaption;
        return adaption;
    }
    // Seconds of frames at a steady rate.
    void Run(double seconds, float fps) {
        const int frames = static_cast<int>(seconds * fps + 0.5);
        eng->StepFrames(frames, FrameOf(fps));
    }
    bool Alive() const { return static_cast<bool>(ref); }
    int Level() const { return QualitySettings::Current().GetQualityLevel(); }

    app::QualityAdaption* adaption = nullptr;
    Ref<app::QualityAdaption> ref;
};

TEST_F(AdaptiveQuality, SteadySixtyRaisesToTheTopThenStops) {
    Adaption();
    Run(3.1, 60);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(log.Count("Current Average Framerate is: 60"), 1);
    EXPECT_EQ(log.Count("Increasing Quality Level, now Medium"), 1);
    Run(3, 60);
    EXPECT_EQ(Level(), 2);
    // Then -2 climbs back to 4 in six decisions: the last at 24 s.
    Run(17.8, 60);
    EXPECT_TRUE(Alive());
    Run(0.2, 60);
    EXPECT_FALSE(Alive());
    EXPECT_EQ(log.Count("Framerate is stable now, removing automatic adaptation."), 1);
    EXPECT_EQ(Level(), 2);
}

TEST_F(AdaptiveQuality, SteadySixtyAtTheHighestLevelStopsAtTheFourthDecision) {
    QualitySettings::Current().SetQualityLevel(2);
    Adaption();
    Run(11.9, 60);
    EXPECT_TRUE(Alive());
    Run(0.2, 60);
    EXPECT_FALSE(Alive());
    EXPECT_EQ(log.Count("Increasing"), 0);
}

TEST_F(AdaptiveQuality, SteadyTwentyLowersToTheBottomThenStops) {
    QualitySettings::Current().SetQualityLevel(2);
    Adaption();
    Run(6.1, 20);
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(log.Count("Reducing Quality Level, now Medium"), 1);
    EXPECT_EQ(log.Count("Reducing Quality Level, now Low"), 1);
    EXPECT_EQ(adaption->Stability(), -2);
    Run(17.8, 20);  // six more decisions, the last at 24 s
    EXPECT_TRUE(Alive());
    Run(0.3, 20);
    EXPECT_FALSE(Alive());
    EXPECT_EQ(log.Count("Flickering"), 0);
}

// A device whose frames cost `cost` to make: a second of them at the rate it manages, then frames
// at the interval a cap or a still scene's idle rate gives it, for four decisions and their buffer.
TEST_F(AdaptiveQuality, AFastDeviceHeldToALowRateIsNotTakenForASlowOne) {
    struct Case {
        const char* what;
        float interval, cost;
        int startLevel, expectedLevel;
    };
    const Case cases[] = {
        {"a 30 cap, frames of a 60th", FrameOf(30), FrameOf(60), 2, 2},
        {"a 20 cap, frames of a 60th", FrameOf(20), FrameOf(60), 2, 2},
        {"the idle rate, frames of a 60th", FrameOf(5), FrameOf(60), 2, 2},
        {"a 30 cap, a fast device climbs as at 60", FrameOf(30), FrameOf(60), 1, 2},
        {"a 30 cap, frames that take a 20th", FrameOf(20), FrameOf(20), 2, 0},
        {"the idle rate, frames that take a 20th", FrameOf(5), FrameOf(20), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng.reset();
        eng = std::make_unique<Engine>();  // with the built-in Low, Medium and High
        Input::SetSource(&input);
        QualitySettings::Current().SetQualityLevel(c.startLevel);
        Adaption();
        for (int i = 0; i < 60; ++i) eng->Step(c.cost, c.cost);
        const int frames = static_cast<int>(12.5f / c.interval);
        for (int i = 0; i < frames; ++i) eng->Step(c.interval, c.cost);
        EXPECT_EQ(Level(), c.expectedLevel);
    }
}

TEST_F(AdaptiveQuality, AHeldLevelIsLeftAloneAndItsFramesAreNotMeasured) {
    QualitySettings& quality = QualitySettings::Current();
    quality.SetQualityLevel(1);
    app::QualityAdaption* q = Adaption();
    Run(1, 60);
    quality.SetQualityLevel(0);
    quality.SetHeld(true);
    // Slow frames, then fast ones: neither moves the held level nor counts as a decision.
    Run(5, 20);
    Run(29.5, 60);  // 35.5 s: the next decision is due at 36 s
    ASSERT_TRUE(Alive());
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(q->Stability(), 0);
    EXPECT_EQ(log.Count("Current Average"), 0);
    // Released at the level it had: the average is still that of the frames before the hold.
    quality.SetHeld(false);
    quality.SetQualityLevel(1);
    EXPECT_FLOAT_EQ(q->CurrentAverageFps(), 60.0f);
    Run(1, 60);
    EXPECT_EQ(log.Count("Current Average"), 1);
    EXPECT_EQ(Level(), 2);
}

TEST_F(AdaptiveQuality, SamplesAreWholeFramesAndTheAverageTruncates) {
    app::QualityAdaption* q = Adaption();
    eng->Step(1.0f / 59.9f);
    EXPECT_EQ(q->FpsBuffer()[0], 59);
    eng->StepFrames(29, 1.0f / 59.9f);
    eng->StepFrames(30, FrameOf(60));
    EXPECT_FLOAT_EQ(q->CurrentAverageFps(), 59.0f);  // 59.5 truncated
    q->frameRange = 0;
    eng->Step(FrameOf(60));
    EXPECT_EQ(q->frameRange, 1);
    EXPECT_FLOAT_EQ(q->CurrentAverageFps(), 60.0f);
}

TEST_F(AdaptiveQuality, DownUpDownStopsWithTheFlickerMessage) {
    QualitySettings::Current().SetQualityLevel(2);
    Adaption();
    Run(3.05, 20);  // lowered to Medium
    Run(3, 60);     // raised to High
    EXPECT_EQ(Level(), 2);
    Run(3, 20);     // lowered again: flickering
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(log.Count("Flickering detected, staying at Medium to stabilise."), 1);
    Run(0.1, 20);
    EXPECT_FALSE(Alive());
}

TEST_F(AdaptiveQuality, ReleaseBuildLogsNothingButAdaptsTheSame) {
    Application::SetDebugBuild(false);
    Adaption();
    Run(6.1, 60);
    EXPECT_EQ(Level(), 2);
    for (const char* line : {"Current Average", "Increasing", "Reducing", "Flickering", "stable now"})
        EXPECT_EQ(log.Count(line), 0) << line;
}

TEST_F(AdaptiveQuality, TargetFramerateFollowsThePlatform) {
    struct Case {
        RuntimePlatform platform;
        int expected;
    };
    for (const Case& c : {Case{RuntimePlatform::Editor, 30}, Case{RuntimePlatform::Android, 45},
                          Case{RuntimePlatform::Desktop, 99}}) {
        Application::SetPlatform(c.platform);
        Application::SetTargetFrameRate(99);
        auto* t = Make("Rate")->AddComponent<app::TargetFramerate>();
        t->EditorFPS = 30;
        t->AndroidFPS = 45;
        Step();
        EXPECT_EQ(Application::TargetFrameRate(), c.expected);
    }
    Application::SetTargetFrameRate(-1);
}

TEST_F(AdaptiveQuality, FpsDisplayCountsFramesOverEachInterval) {
    auto* display = Make("Fps")->AddComponent<app::FpsDisplay>();
    eng->StepFrames(12, 1.0f / 64.0f);
    EXPECT_EQ(display->Fps(), 0);  // 0.1875 s: the first interval is not over
    eng->Step(1.0f / 64.0f);
    EXPECT_EQ(display->Fps(), 64);  // 13 frames in 0.203125 s
    eng->StepFrames(13, 1.0f / 32.0f);
    EXPECT_EQ(display->Fps(), 32);
}

TEST_F(AdaptiveQuality, QualityManagerButtonsPickTheirLevel) {
    Screen::SetSize(1080, 2340);
    Make("Picker")->AddComponent<app::QualityManager>();
    Step();
    // The second button, 80 pixels down the column: its middle is 120 pixels from the top.
    input.PointerDown({100, 2340 - 120});
    Step();
    input.PointerUp();
    Step();
    EXPECT_EQ(Level(), 1);
    input.PointerDown({100, 2340 - 200});  // the third
    Step();
    input.PointerUp();
    Step();
    EXPECT_EQ(Level(), 2);
}

}  // namespace
