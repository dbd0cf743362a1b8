// One engine at a time, each starting clean: what an engine kept (its random sequence, work posted
// to its main thread, causes logged once, gizmos) never reaches the next, with no reset between.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Random.h"
#include "engine/render/Gizmos.h"
#include "engine/render/LogOnce.h"

namespace {

using engine::Engine;

// Takes the next four values of the current engine's random sequence and so moves it on. Two
// engines can be compared only if this is the first drawing in each.
std::vector<float> Draws() {
    std::vector<float> v;
    for (int i = 0; i < 4; ++i) v.push_back(engine::Random::Value());
    return v;
}

TEST(OneEngine, AnEngineAfterAnotherStartsWithNothingOfIt) {
    engine::CaptureLogSink log;
    int ran = 0;
    std::vector<float> firstDraws;
    {
        Engine first;
        firstDraws = Draws();
        // All three kinds of work count into ran, which lives outside the block, so a leftover
        // call would still find it valid and be noticed.
        engine::MainThreadDispatcher::Post([&ran] { ++ran; });
        engine::MainThreadDispatcher::PostDelayed(0.5, [&ran] { ++ran; });
        engine::MainThreadDispatcher::AddTicker(&ran, [&ran] { ++ran; });
        engine::LogOnce::Warning("probe", "once-only probe");
        engine::Gizmos::SetEnabled(true);
        engine::Gizmos::AddDrawer([] {});
        engine::Random::InitState(99);  // the first engine moves off its seed
        engine::Random::Value();
    }
    Engine second;
    EXPECT_EQ(Draws(), firstDraws) << "the seed of the settings, not where the first engine left off";
    EXPECT_EQ(engine::MainThreadDispatcher::PendingCount(), 0u);
    // Sixty steps make one second, well past the delay of 0.5, so a delayed call that had survived
    // would have come due.
    second.StepFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(ran, 0) << "work posted, delayed or ticking for the first engine ran in the second";
    engine::LogOnce::Warning("probe", "once-only probe");
    // The log sink was made before both engines and sees both warnings: one from each.
    EXPECT_EQ(log.Count("once-only probe"), 2) << "each engine logs a cause once";
    EXPECT_FALSE(engine::Gizmos::Enabled());
    EXPECT_EQ(engine::Gizmos::LineCount(), 0);
}

TEST(OneEngine, ASecondLiveEngineIsReportedAndTheFirstStillEnds) {
    // With fatal asserts the second constructor would end the process; here it is reported and
    // goes on.
    engine::Assert::SetFatal(false);
    engine::CaptureLogSink log;
    {
        Engine first;
        Engine second;
        EXPECT_EQ(Engine::Current(), &second);
    }
    // The second engine is destroyed before the first, so the first ends while it is no longer the
    // current one, and nothing stays current afterwards.
    EXPECT_EQ(Engine::Current(), nullptr);
    engine::Assert::SetFatal(true);
    EXPECT_EQ(log.Count("Assertion failed: a second Engine is constructed while one lives"), 1);
    // Asserts are fatal again by now, so a wrong report here would end the whole test run.
    Engine after;  // one at a time again: no report
    EXPECT_EQ(log.Count("Assertion failed"), 1);
}

TEST(OneEngineDeathTest, ASecondLiveEngineEndsTheProcessWhenAssertsAreFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Engine first;
            Engine second;
        },
        "a second Engine is constructed while one lives; destroy the first before making another.*Engine.cpp:[0-9]+");
}

}  // namespace
