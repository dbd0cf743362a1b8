// The engine's small services: wall clock, dispatcher, scripted input, quitting.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestEngine.h"

using namespace engine;

// 120 frames of 1/60 s are 2 s, which takes 23:59:58 over midnight into Sunday. The 120 frozen
// frames are dropped and not caught up later, so the last 60 frames lead to second 01 and not 03.
TEST(Clock, SetClockAdvancesWithEngineTimeUnlessFrozen) {
    testing_support::TestEngine t;
    Clock::Set(DateTime::FromParts(2026, 12, 26, 23, 59, 58));  // a Saturday night
    t.Frames(120, 1.0f / 60.0f);
    EXPECT_EQ(Clock::Now().ToString(), "2026-12-27T00:00:00");
    EXPECT_EQ(Clock::Now().GetDayOfWeek(), DayOfWeek::Sunday);
    Clock::Freeze(true);
    t.Frames(120);
    EXPECT_EQ(Clock::Now().ToString(), "2026-12-27T00:00:00");
    Clock::Freeze(false);
    t.Frames(60);
    EXPECT_EQ(Clock::Now().ToString(), "2026-12-27T00:00:01");
}

TEST(Dispatcher, PostedWorkRunsOnTheMainThreadInOrder) {
    testing_support::TestEngine t;
    std::vector<int> order;
    // A default id belongs to no thread, so the comparison at the end fails if the posted work
    // never ran.
    std::thread::id ranOn;
    std::thread worker([&] {
        MainThreadDispatcher::Post([&] { order.push_back(1); ranOn = std::this_thread::get_id(); });
        MainThreadDispatcher::Post([&] { order.push_back(2); });
    });
    // Joining first means both posts are complete and no other thread touches order. The list is
    // still empty because Post only queues the work until a frame runs it.
    worker.join();
    EXPECT_TRUE(order.empty());
    t.Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(Dispatcher, DelayedWorkAndTickers) {
    testing_support::TestEngine t;
    int delayed = 0, ticks = 0;
    MainThreadDispatcher::PostDelayed(0.5, [&] { ++delayed; });
    // Only the address of key is used, as the identity under which the ticker is added and
    // removed.
    int key = 0;
    MainThreadDispatcher::AddTicker(&key, [&] {
        // The ticker is removed during its own call, so the dispatcher has to cope with its
        // tickers changing while it runs them.
        if (++ticks == 3) MainThreadDispatcher::RemoveTicker(&key);
    });
    // 0.5 s is 30 frames at 60 a second, so the work is not yet due after 29. The ten frames after
    // it has run show that it does not repeat.
    t.Frames(29);
    EXPECT_EQ(delayed, 0);
    t.Frames(1);
    EXPECT_EQ(delayed, 1);
    t.Frames(10);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(ticks, 3) << "a ticker that removes itself stops";
}

TEST(ScriptedInput, TouchPhasesAndThePrimaryPointer) {
    testing_support::TestEngine t;
    auto& in = t.InputSource();
    // The three events are queued together but handed out one per frame, so a press, a move of 10
    // to the right and a release give Began, Moved and Ended in turn. A fourth frame is needed
    // before the touch is gone.
    in.PointerDown({100, 200});
    in.PointerMove({110, 200});
    in.PointerUp();
    t.Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 200));
    t.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    t.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    t.Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));

    in.SetTouches({{1, 1}, {2, 2}});
    t.Frames(1);
    EXPECT_EQ(Input::TouchCount(), 2);
    // No new touches are set, so both fingers stay down where they were and their phase becomes
    // Stationary.
    t.Frames(1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
}

TEST(ScriptedInput, KeyTapsAreOneFrameEachAndGyroNeedsEnabling) {
    testing_support::TestEngine t;
    auto& in = t.InputSource();
    in.TapKey(KeyCode::Escape);
    in.TapKey(KeyCode::Escape);
    int downs = 0;
    for (int i = 0; i < 5; ++i) {
        t.Frames(1);
        // Adds 1 for each frame that reports the key going down. Two taps merged into one frame
        // would give 1 in all.
        downs += Input::GetKeyDown(KeyCode::Escape);
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(Input::ParseKey("Escape"), KeyCode::Escape);
    EXPECT_EQ(Input::ParseKey("Nope"), KeyCode::None);

    in.SetSensors(true, false);
    in.SetGyro({0.5f, 0, 0});
    t.Frames(1);
    EXPECT_TRUE(Input::SupportsGyroscope());
    EXPECT_FALSE(Input::SupportsAccelerometer());
    EXPECT_EQ(Input::Gyro().RotationRateUnbiased(), Vector3(0.0f)) << "off until the app enables it";
    Input::Gyro().SetEnabled(true);
    // No frame runs between enabling and reading, so the rate set earlier is available at once.
    EXPECT_EQ(Input::Gyro().RotationRateUnbiased(), Vector3(0.5f, 0, 0));
    EXPECT_EQ(Input::Acceleration(), Vector3(0.0f));
}

namespace {
struct QuitProbe : Behaviour {
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};
}  // namespace

TEST(Application, QuitCallsOnApplicationQuitOnce) {
    testing_support::TestEngine t;
    auto* p = SceneObject::Create("q")->AddComponent<QuitProbe>();
    t.Frames(1);
    Application::Quit();
    // Several frames follow the request so that a second call of OnApplicationQuit would be
    // counted. The probe is read afterwards, so its object has to outlive the quit.
    t.Frames(3);
    EXPECT_EQ(p->quits, 1);
    EXPECT_TRUE(t.Get().HasQuit());
}
