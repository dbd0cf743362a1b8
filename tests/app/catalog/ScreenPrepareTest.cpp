// The prepare screen frame by frame on the shipped layout: the drawn duration, the smooth bar, one
// step completed a frame at most, the apply button on the frame after the end, the layout names
// with their ads, the apply colour's parse, and a reopening that starts over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/catalog/ScreenPrepare.h"
#include "app/catalog/ScreenPrepareViewHolder.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/ads/DesktopAdsHelper.h"
#include "platform/ads/DesktopMobileAds.h"
#include "tests/app/catalog/StartSceneFixture.h"

using app::ScreenPrepare;

namespace {

class ScreenPrepareTest : public testing_catalog::StartSceneFixture {
protected:
    void SetUp() override {
        StartSceneFixture::SetUp();
        Frames(1);
        screen = Find<ScreenPrepare>("Canvas/ScreenPrepare");
        ASSERT_NE(screen, nullptr);
    }
    app::ScreenPrepareViewHolder& Holder() { return *screen->ViewHolder(); }
    // "idle", "running" or "completed", read from the step text's state machine; "both" is a fault.
    std::string Step(int i) {
        const engine::Ref<engine::ui::Text>* texts[] = {&Holder().text1, &Holder().text2, &Holder().text3, &Holder().text4};
        auto* animator = (*texts[i])->GetSceneObject()->GetComponent<engine::Animator>();
        bool running = animator->GetBool("running"), completed = animator->GetBool("completed");
        return running && completed ? "both" : running ? "running" : completed ? "completed" : "idle";
    }
    std::vector<std::string> Steps() { return {Step(0), Step(1), Step(2), Step(3)}; }
    bool ApplyUsable() { return Holder().btnApply->Interactable(); }
    float Bar() { return Holder().progressBar->Value(); }

    ScreenPrepare* screen = nullptr;
};

using S = std::vector<std::string>;

// The bar's ease in and out, written here rather than read from the screen: smoothstep of the time.
float Eased(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

}  // namespace

TEST(ScreenPrepareCurve, TheBarStartsAndEndsSlowly) {
    struct Case {
        float u, bar;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}, {2, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ScreenPrepare::SmoothProgress(c.u), c.bar) << c.u;
}

TEST_F(ScreenPrepareTest, AtSixtyFramesASecondEveryStepCompletesOnTheFirstFrameAfterItsQuarter) {
    screen->Open();
    const float T = screen->Duration();
    EXPECT_GE(T, ScreenPrepare::MIN_PREPARE_TIME);
    EXPECT_LE(T, ScreenPrepare::MAX_PREPARE_TIME);
    EXPECT_EQ(Steps(), (S{"running", "idle", "idle", "idle"}));
    EXPECT_FALSE(ApplyUsable());

    int completedSeen = 0;
    bool endedBefore = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        float before = screen->Elapsed();
        Frames(1);
        float elapsed = screen->Elapsed();
        if (endedBefore) {
            EXPECT_TRUE(ApplyUsable()) << "frame " << frame;
            break;
        }
        if (before >= T) {
            // The frame after the one that reached T: the routine ends and the button works.
            EXPECT_FLOAT_EQ(elapsed, before) << "no time is added once the end is reached";
            EXPECT_TRUE(ApplyUsable());
            endedBefore = true;
            continue;
        }
        EXPECT_FALSE(ApplyUsable()) << "frame " << frame << ", elapsed " << elapsed << " of " << T;
        EXPECT_NEAR(Bar(), Eased(elapsed / T), 1e-5f);
        // Steps completed so far: one for each quarter strictly passed (at most one new per frame).
        int due = 0;
        for (int q = 1; q <= 4; ++q) due += elapsed > T * 0.25f * static_cast<float>(q) ? 1 : 0;
        int completed = 0;
        for (const std::string& s : Steps()) completed += s == "completed";
        EXPECT_EQ(completed, std::min(due, completedSeen + 1)) << "frame " << frame;
        EXPECT_LE(completed - completedSeen, 1);
        completedSeen = completed;
        for (int i = 0; i < 4; ++i) {
            std::string expected = i < completed ? "completed" : i == completed ? "running" : "idle";
            EXPECT_EQ(Step(i), expected) << "step " << i + 1 << " at frame " << frame;
        }
    }
    EXPECT_TRUE(endedBefore);
    EXPECT_EQ(Steps(), (S{"completed", "completed", "completed", "completed"}));
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
}

TEST_F(ScreenPrepareTest, LongFramesCompleteOneStepEachAndOneFramePastTheEndLeavesTheRest) {
    // Frames longer than a step but short of the end: one step a frame, in order. The engine cuts a
    // frame at a third of a second, so the time scale makes them long.
    screen->Open();
    const float T = screen->Duration();
    run->SetFrameTime(1.0f / 3.0f);
    engine::Time::SetTimeScale(T * 0.9f);
    Frames(1);
    EXPECT_EQ(Steps(), (S{"completed", "running", "idle", "idle"}));
    Frames(1);
    EXPECT_EQ(Steps(), (S{"completed", "completed", "running", "idle"}));
    Frames(1);
    EXPECT_EQ(Steps(), (S{"completed", "completed", "completed", "running"}));
    EXPECT_FALSE(ApplyUsable());

    // Opened again, then one frame far past the end: one step completes, the rest stay.
    screen->Back();
    engine::Time::SetTimeScale(1.0f);
    run->SetFrameTime(1.0f / 60.0f);
    Frames(1);
    screen->Open();
    EXPECT_EQ(Steps(), (S{"running", "idle", "idle", "idle"}));
    run->SetFrameTime(1.0f / 3.0f);
    engine::Time::SetTimeScale(90.0f);
    Frames(1);
    EXPECT_EQ(Steps(), (S{"completed", "running", "idle", "idle"}));
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_FALSE(ApplyUsable()) << "not before the frame after the end";
    engine::Time::SetTimeScale(1.0f);
    run->SetFrameTime(1.0f / 60.0f);
    Frames(1);
    EXPECT_TRUE(ApplyUsable());
    EXPECT_EQ(Steps(), (S{"completed", "running", "idle", "idle"}));
    Frames(5);
    EXPECT_EQ(Steps(), (S{"completed", "running", "idle", "idle"})) << "the routine has ended";
}

TEST_F(ScreenPrepareTest, BackMidwayThenOpenStartsOverWithANewDuration) {
    std::vector<float> durations;
    for (int round = 0; round < 4; ++round) {
        screen->Open();
        EXPECT_NEAR(Bar(), Eased(screen->Elapsed() / screen->Duration()), 1e-5f);
        EXPECT_EQ(Steps(), (S{"running", "idle", "idle", "idle"}));
        EXPECT_FALSE(ApplyUsable());
        durations.push_back(screen->Duration());
        Frames(60 * 3);
        EXPECT_GT(Bar(), 0.2f);
        float stoppedAt = Bar();
        screen->Back();
        EXPECT_FALSE(Object("Canvas/ScreenPrepare")->ActiveSelf());
        Frames(10);
        EXPECT_FLOAT_EQ(Bar(), stoppedAt) << "the routine stops where it is";
    }
    for (float d : durations) {
        EXPECT_GE(d, 5.0f);
        EXPECT_LE(d, 7.0f);
    }
    EXPECT_NE(durations[0], durations[1]);
}

TEST_F(ScreenPrepareTest, TheApplyColourIsParsedFromTransparentBlack) {
    struct Case {
        const char* text;
        const char* colour;
    } cases[] = {
        {"", "#4319B7FF"},  // the default
        {"#12AB34", "#12AB34FF"},
        {"#12AB3480", "#12AB3480"},
        {"#F80", "#FF8800FF"},
        {"red", "#FF0000FF"},
        {"#12AB3", "#00000000"},
        {"12AB34", "#00000000"},
        {"#GGGGGG", "#00000000"},
    };
    for (const Case& c : cases) {
        if (*c.text) SetConfig({{app::Constants::RC_SETUP_BTN_APPLY_COLOR, std::string(c.text)}});
        else SetConfig({});
        screen->Open();
        EXPECT_EQ(Holder().btnApply->GetSceneObject()->GetComponent<engine::ui::Image>()->GetColor().ToHex(), c.colour) << c.text;
        screen->Back();
        Frames(1);
    }
}
