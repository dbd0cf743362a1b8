/*
 * Checks how frames, events and messages turn into calls on behaviours and listeners. The frame
 * tests run a TestEngine for a set number of frames of given length and read back step counts and
 * clock values, while events are raised directly and need no engine. A message sent on the main
 * thread runs at once, but one from another thread waits, so a frame must run before its result is
 * there.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

class FixedCounter : public Behaviour {
public:
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

// Time left after a frame carries over to the next. Two frames of 0.05 s give 2 steps with 0.01 s
// left, then 0.06 s gives 3, so 5 in all and not 4. The 2 s frame is cut to about 0.333 s, which
// holds 16 whole steps.
TEST(FrameLoop, FixedStepsPerFrameFollowTheAccumulatedTime) {
    struct Case {
        float frameTime;
        int frames;
        int expectedSteps;
    } cases[] = {
        {1.0f / 60.0f, 60, 50},  // 1 s of short frames: 50 steps of 0.02 s
        {0.01f, 4, 2},           // two short frames make one step
        {0.05f, 1, 2},           // a long frame runs several steps, keeping the remainder
        {0.05f, 2, 5},
        {2.0f, 1, 16},           // a very long frame is cut to a third of a second
    };
    for (const auto& c : cases) {
        // A new engine for each row, so that no time left over from one reaches the next.
        testing_support::TestEngine t;
        auto* counter = SceneObject::Create("c")->AddComponent<FixedCounter>();
        t.Frames(c.frames, c.frameTime);
        EXPECT_EQ(counter->fixedSteps, c.expectedSteps) << c.frames << " frames of " << c.frameTime << " s";
    }
}

TEST(FrameLoop, TimeAdvancesScaledAndUnscaled) {
    testing_support::TestEngine t;
    Time::SetTimeScale(0.5f);
    t.Frames(10, 0.1f);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
    EXPECT_NEAR(Time::DeltaTime(), 0.05f, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 10);
}

// ---- events ----

struct Listener {
    int calls = 0;
    std::string last;
    void OnText(std::string s) { ++calls; last = s; }
    void Other(std::string) { calls += 100; }
};

// The first Remove finds nothing and must do no harm. One Invoke then gives a 1 + 100 = 101 calls;
// if the three Adds had piled up it would be 103.
TEST(Events, RemoveIfPresentThenAddRegistersOnce) {
    Event<std::string> e;
    Listener a, b;
    for (int i = 0; i < 3; ++i) {
        e.Remove(&a, &Listener::OnText);
        e.Add(&a, &Listener::OnText);
    }
    e.Add(&b, &Listener::OnText);
    e.Add(&a, &Listener::Other);  // another operation of the same owner is another handler
    e.Invoke("x");
    EXPECT_EQ(a.calls, 101);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(a.last, "x");
    e.Remove(&a, &Listener::Other);
    e.Remove(&b, &Listener::OnText);
    e.Invoke("y");
    EXPECT_EQ(a.calls, 102);
    EXPECT_EQ(b.calls, 1);
    e.RemoveAll();
    e.Invoke("z");
    EXPECT_EQ(a.calls, 102);
}

// The number beside the owner is the key by which a handler is removed. The first Invoke still
// runs handler 2 although handler 1 has just removed it; the second no longer finds it, so the
// count stays 1.
TEST(Events, HandlerRemovedWhileRaisingStillRunsThisTime) {
    Event<> e;
    int second = 0;
    Listener owner;
    e.Add(&owner, 1, [&] { e.Remove(&owner, 2); });
    e.Add(&owner, 2, [&] { ++second; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(second, 1);
}

// ---- messages ----

class Receiver : public Behaviour {
public:
    std::vector<std::string> got;
    void RunMode(const std::string& text) { got.push_back(text); }
    void Boom(const std::string&) { throw std::runtime_error("bad stream at offset 3"); }
};

}  // namespace

namespace {
// SendMessage finds operations by these texts, so a method not bound here cannot be reached by a
// message.
PELLAR_COMPONENT(Receiver) {
    t.Operation("RunMode", &Receiver::RunMode);
    t.Operation("Boom", &Receiver::Boom);
}
}  // namespace

namespace {

TEST(Messages, DeliveredByObjectNameAndOperation) {
    testing_support::TestEngine t;
    auto* r = SceneObject::Create("AndroidWallpaperManager")->AddComponent<Receiver>();
    EXPECT_TRUE(t.Get().SendMessage("AndroidWallpaperManager", "RunMode", "wallpaper"));
    EXPECT_EQ(r->got, (std::vector<std::string>{"wallpaper"}));

    EXPECT_FALSE(t.Get().SendMessage("Nobody", "RunMode", "x"));
    EXPECT_TRUE(t.Log().Contains("no object named \"Nobody\""));
    EXPECT_FALSE(t.Get().SendMessage("AndroidWallpaperManager", "Unknown", "x"));
    EXPECT_TRUE(t.Log().Contains("has no operation \"Unknown\""));
    // A failing operation is logged where the message entered and does not escape.
    EXPECT_TRUE(t.Get().SendMessage("AndroidWallpaperManager", "Boom", ""));
    EXPECT_TRUE(t.Log().Contains("bad stream at offset 3"));
}

TEST(Messages, FromAnotherThreadAreDeliveredOnTheMainThreadNextFrame) {
    testing_support::TestEngine t;
    auto* r = SceneObject::Create("Bridge")->AddComponent<Receiver>();
    std::thread worker([&] { t.Get().SendMessage("Bridge", "RunMode", "preview"); });
    // With the worker finished, got can be read without a race, and an empty list shows that the
    // message is waiting and not merely late.
    worker.join();
    EXPECT_TRUE(r->got.empty()) << "never delivered on the worker thread";
    t.Frames(1);
    EXPECT_EQ(r->got, (std::vector<std::string>{"preview"}));
}

}  // namespace
