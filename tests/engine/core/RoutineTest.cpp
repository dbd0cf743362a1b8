/*
 * Runs routines on a test engine one frame at a time and checks the frame in which each kind of
 * wait lets them go on. Runner's routines append the frame number to resumedAt after a wait, so a
 * test starts one, advances the engine and compares the list. A fresh engine counts its first
 * frame as 1, so expected numbers are also counts of frames run. The later tests cover what ends a
 * routine early, what leaves it running and what keeps it from starting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

class Runner : public Behaviour {
public:
    std::vector<long> resumedAt;  // frame numbers
    bool flag = false;
    bool childDone = false;

    Routine WaitSeconds(float s) {
        co_await WaitForSeconds(s);
        resumedAt.push_back(Time::FrameCount());
    }
    Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            resumedAt.push_back(Time::FrameCount());
        }
    }
    Routine UntilFlag() {
        // The lambda reads flag through this at each check, so a change made between frames is
        // seen. A copy of flag would hold the wait to its starting value.
        co_await WaitUntil([this] { return flag; });
        resumedAt.push_back(Time::FrameCount());
    }
    Routine WhileFlag() {
        co_await WaitWhile([this] { return flag; });
        resumedAt.push_back(Time::FrameCount());
    }
    Routine Child() {
        co_await NextFrame{};
        co_await NextFrame{};
        childDone = true;
    }
    Routine Parent() {
        // StartRoutine runs the child as a routine of its own, and awaiting what it returns holds
        // the parent until the child has ended.
        co_await StartRoutine(Child());
        resumedAt.push_back(Time::FrameCount());
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        resumedAt.push_back(Time::FrameCount());
    }
    Routine StopsItself() {
        co_await NextFrame{};
        resumedAt.push_back(Time::FrameCount());
        StopAllRoutines();
        co_await NextFrame{};
        resumedAt.push_back(-1);  // never reached
    }
};

// t comes first because members are initialised in declaration order, and the object and its
// component need the engine that t starts. The fixture does not delete the two plain pointers.
struct Fixture {
    testing_support::TestEngine t;
    SceneObject* object = SceneObject::Create("runner");
    Runner* r = object->AddComponent<Runner>();
};

TEST(Routines, WaitForSecondsResumesOnFirstFrameAtOrAfterTheDuration) {
    // 1.3 s at 60 frames a second ends on frame 78, while 0.02 s is 1.2 frames and so goes up to
    // frame 2. Even a wait of 0 s does not resume before frame 1.
    struct Case {
        float seconds;
        long frame;  // at 1/60 s frames, started at time 0 (before the first frame)
    } cases[] = {{1.3f, 78}, {0.5f, 30}, {0.01f, 1}, {0.0f, 1}, {1.0f / 60.0f, 1}, {0.02f, 2}};
    for (const auto& c : cases) {
        Fixture f;
        f.r->StartRoutine(f.r->WaitSeconds(c.seconds));
        f.t.Frames(100);
        ASSERT_EQ(f.r->resumedAt.size(), 1u) << c.seconds;
        EXPECT_EQ(f.r->resumedAt[0], c.frame) << "wait of " << c.seconds << " s";
    }
}

TEST(Routines, WaitForSecondsFollowsScaledTime) {
    Fixture f;
    // At half scale a frame of 1/60 s adds 1/120 s of scaled time, so a wait of 1 s needs 120
    // frames and is still pending after 119.
    Time::SetTimeScale(0.5f);
    f.r->StartRoutine(f.r->WaitSeconds(1.0f));
    f.t.Frames(119);
    EXPECT_TRUE(f.r->resumedAt.empty());
    f.t.Frames(1);
    EXPECT_EQ(f.r->resumedAt, (std::vector<long>{120}));
}

TEST(Routines, NextFrameAndEndOfFrame) {
    {
        Fixture f;
        f.r->StartRoutine(f.r->EveryFrame(3));
        f.t.Frames(5);
        EXPECT_EQ(f.r->resumedAt, (std::vector<long>{1, 2, 3}));
    }
    Fixture g;  // one engine at a time
    // The frame count starts again with each engine, so after these two frames the next one is
    // number 3.
    g.t.Frames(2);
    g.r->StartRoutine(g.r->EndOfFrame());  // outside a frame: the next frame's end
    g.t.Frames(1);
    EXPECT_EQ(g.r->resumedAt, (std::vector<long>{3}));
}

TEST(Routines, ConditionIsCheckedEveryFrame) {
    Fixture f;
    f.r->StartRoutine(f.r->UntilFlag());
    f.t.Frames(10);
    EXPECT_TRUE(f.r->resumedAt.empty());
    f.r->flag = true;
    f.t.Frames(1);
    EXPECT_EQ(f.r->resumedAt, (std::vector<long>{11}));

    // flag is still true from the first half, so this wait holds through frames 12 to 14 and ends
    // in frame 15, after flag is cleared.
    f.r->StartRoutine(f.r->WhileFlag());
    f.t.Frames(3);
    EXPECT_EQ(f.r->resumedAt.size(), 1u);
    f.r->flag = false;
    f.t.Frames(1);
    EXPECT_EQ(f.r->resumedAt, (std::vector<long>{11, 15}));
}

TEST(Routines, ParentWaitsForChild) {
    Fixture f;
    f.r->StartRoutine(f.r->Parent());
    f.t.Frames(1);
    EXPECT_FALSE(f.r->childDone);
    EXPECT_TRUE(f.r->resumedAt.empty());
    f.t.Frames(1);
    EXPECT_TRUE(f.r->childDone);
    EXPECT_EQ(f.r->resumedAt, (std::vector<long>{2})) << "the parent goes on in the frame its child ends";
    EXPECT_EQ(f.t.Get().Routines().RunningCount(), 0u);
}

TEST(Routines, StopOnDeactivationDestructionAndStopAll) {
    {
        Fixture f;
        RoutineHandle h = f.r->StartRoutine(f.r->WaitSeconds(1.0f));
        f.t.Frames(10);
        f.object->SetActive(false);
        EXPECT_FALSE(h.IsRunning());
        f.object->SetActive(true);
        // 100 frames are well past the 60 that the wait needed, so a routine that was only paused
        // would show up here.
        f.t.Frames(100);
        EXPECT_TRUE(f.r->resumedAt.empty()) << "a routine stopped by deactivation never resumes";
    }
    {
        Fixture f;
        f.r->StartRoutine(f.r->EveryFrame(100));
        f.t.Frames(2);
        Object::Destroy(f.object);
        f.t.Frames(3);
        EXPECT_EQ(f.t.Get().Routines().RunningCount(), 0u);
    }
    {
        Fixture f;
        f.r->StartRoutine(f.r->StopsItself());
        f.t.Frames(5);
        EXPECT_EQ(f.r->resumedAt, (std::vector<long>{1})) << "a stop from inside ends the routine at its next wait";
        EXPECT_EQ(f.t.Get().Routines().RunningCount(), 0u);
    }
}

TEST(Routines, DisablingTheBehaviourKeepsRoutinesRunning) {
    Fixture f;
    f.r->StartRoutine(f.r->EveryFrame(2));
    f.r->SetEnabled(false);
    f.t.Frames(3);
    EXPECT_EQ(f.r->resumedAt.size(), 2u);
}

TEST(Routines, InactiveObjectCannotStartOne) {
    Fixture f;
    f.object->SetActive(false);
    RoutineHandle h = f.r->StartRoutine(f.r->EveryFrame(2));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(f.t.Log().Contains("A routine cannot start"));
}

}  // namespace
