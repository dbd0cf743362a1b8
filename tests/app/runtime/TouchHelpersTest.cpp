// The touch helpers against scripted pointer input: timing of long and double clicks, held targets,
// followers and the body launcher.
#include <gtest/gtest.h>

#include "app/runtime/ActivateAndFollowCollider.h"
#include "app/runtime/ActivateOnTouch.h"
#include "app/runtime/DoubleClick.h"
#include "app/runtime/FollowTouch.h"
#include "app/runtime/LongClick.h"
#include "app/runtime/ObjectClicker.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/app/runtime/RuntimeFixture.h"

using namespace engine;
using runtimetest::Near;

namespace {

constexpr float TICK = 1.0f / 64.0f;  // exact in binary, so times land where the cases say

class TouchHelpers : public runtimetest::RuntimeFixture {
protected:
    TouchHelpers() {
        Screen::SetSize(1080, 1920);
        SceneObject* o = Make("Camera");
        o->tag = "MainCamera";
        o->GetTransform().SetPosition({0, 0, -10});
        camera = o->AddComponent<Camera>();
    }
    // Uses TICK in place of the base fixture's 1/60 s frame, which has no exact binary form. With
    // TICK, 0.25 s is 16 whole frames.
    void Tick(int frames = 1) { eng->StepFrames(frames, TICK); }
    // Steps until the engine's time is at least t (the frame stepped last is at t or just past it).
    void Until(double t) {
        while (Time::TimeSinceStart() + 1e-9 < t) Tick();
    }
    // The pointer goes down after the frame before t, so components see it in the frame at t. A
    // time between ticks is rounded up: 1.1 is 70.4 ticks, so that press arrives at tick 71. If t
    // is already past, the press lands in the next frame.
    void PressAt(double t, Vector2 at = {540, 960}) {
        Until(t - TICK);
        input.PointerDown(at);
        Tick();
    }
    void ReleaseAt(double t) {
        Until(t - TICK);
        input.PointerUp();
        Tick();
    }
    Camera* camera = nullptr;
};

// Counts how often its object is activated.
class ActivationProbe : public Behaviour {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// One log sink spans the test, so counts add up. The first hold lasts about 0.4 s and must stay
// silent; the second, about 0.61 s, must report at its release and not at the moment the half
// second is reached.
TEST_F(TouchHelpers, LongClickReportsPressesLongerThanHalfASecondOnRelease) {
    Make("Clicker")->AddComponent<app::LongClick>();
    PressAt(1.0);
    ReleaseAt(1.4);
    Tick(10);
    EXPECT_EQ(log.Count("Long Click"), 0);
    PressAt(2.0);
    Until(2.55);
    EXPECT_EQ(log.Count("Long Click"), 0);  // nothing while held
    ReleaseAt(2.6);
    EXPECT_EQ(log.Count("Long Click"), 1);
    Tick(10);
    EXPECT_EQ(log.Count("Long Click"), 1);
}

// The window runs from release to release: the first press is held for half a second and its click
// still pairs with the next. The 20 ticks stepped before counting, about 0.31 s, would expose a
// second report.
TEST_F(TouchHelpers, DoubleClickNeedsTwoReleasesWithinTheWindow) {
    Make("Clicker")->AddComponent<app::DoubleClick>();
    Tick();
    PressAt(0.5);
    ReleaseAt(1.0);
    PressAt(1.1);
    ReleaseAt(1.15);  // 0.15 s after the first release
    Tick(20);
    EXPECT_EQ(log.Count("Double Click"), 1);

    PressAt(2.0);
    ReleaseAt(2.0 + TICK);
    PressAt(2.1);
    ReleaseAt(2.25 + TICK);  // 0.25 s: too late, and it opens a window of its own
    Tick(2);
    EXPECT_EQ(log.Count("Double Click"), 1);
    // The late release came at tick 145 and the clock now stands at 147, so this press lands at
    // 148 and its release at 152. That is 7 ticks, about 0.11 s, after the late release, which
    // therefore serves as the first click of a new pair.
    PressAt(2.3);
    ReleaseAt(2.35 + TICK);
    Tick(20);
    EXPECT_EQ(log.Count("Double Click"), 2);
}

TEST_F(TouchHelpers, ActivateOnTouchShowsTheTargetOnceWhileHeld) {
    SceneObject* target = Make("Target");
    auto* probe = target->AddComponent<ActivationProbe>();
    target->SetActive(false);
    // The probe was added while its object was active, so an enable may already have been counted;
    // the test wants those caused by the touch alone.
    probe->enables = 0;
    auto* c = Make("Toucher")->AddComponent<app::ActivateOnTouch>();
    c->target = target;
    Tick();
    input.PointerDown({100, 100});
    Tick(10);
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_EQ(probe->enables, 1);
    input.PointerUp();
    Tick();
    EXPECT_FALSE(target->ActiveSelf());
}

TEST_F(TouchHelpers, MissingTargetsAreReportedInTheEditorOnly) {
    struct Case {
        RuntimePlatform platform;
        bool withTarget;
        const char* message;
        int expected;
    };
    const Case cases[] = {
        {RuntimePlatform::Editor, false, "Missing a target object to activate.", 1},
        {RuntimePlatform::Android, false, "Missing a target object to activate.", 0},
        {RuntimePlatform::Editor, true, "The target object should have a Collider component", 1},
    };
    // Followers from earlier cases stay in the scene, so each case counts with a sink of its own.
    // The platform is set before the component exists, so its check sees the right one.
    for (const Case& k : cases) {
        Application::SetPlatform(k.platform);
        CaptureLogSink lines;
        auto* c = Make("Follower")->AddComponent<app::ActivateAndFollowCollider>();
        if (k.withTarget) c->target = Make("NoCollider");
        Tick();
        EXPECT_EQ(lines.Count(k.message), k.expected) << k.message;
        Tick();  // and nothing happens each frame
    }
}

TEST_F(TouchHelpers, ActivateAndFollowColliderCarriesTheTargetUnderThePointer) {
    SceneObject* target = Make("Target");
    auto* box = target->AddComponent<BoxCollider>();
    target->SetActive(false);
    auto* c = Make("Follower")->AddComponent<app::ActivateAndFollowCollider>();
    c->target = target;
    // The camera is at z = -10 looking along +z, so 10 units ahead of the screen's centre is the
    // origin.
    c->DistanceFromCamera = 10.0f;
    Tick();
    input.PointerDown({540, 960});  // the screen's centre: straight ahead
    Tick();
    EXPECT_TRUE(target->ActiveSelf());
    EXPECT_TRUE(box->Enabled());
    EXPECT_TRUE(Near(target->GetTransform().Position(), {0, 0, 0}, 1e-3f));
    input.PointerUp();
    Tick();
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(target->ActiveSelf());
}

TEST_F(TouchHelpers, FollowTouchMovesItsObjectAndLeavesItOnRelease) {
    SceneObject* o = Make("Follower");
    auto* box = o->AddComponent<BoxCollider>();
    // Switched off first, so that finding it enabled after the press proves the component did it.
    box->SetEnabled(false);
    auto* f = o->AddComponent<app::FollowTouch>();
    f->colliderTarget = box;
    f->DistanceFromCamera = 5.0f;
    Tick();
    input.PointerDown({540, 960});
    Tick();
    EXPECT_TRUE(Near(o->GetTransform().Position(), {0, 0, -5}, 1e-3f));
    EXPECT_TRUE(box->Enabled());
    input.PointerUp();
    Tick();
    EXPECT_TRUE(Near(o->GetTransform().Position(), {0, 0, -5}, 1e-3f));
    EXPECT_TRUE(box->Enabled());
    // Release leaves the collider on, unlike with ActivateAndFollowCollider; disabling the
    // component is what turns it off, at once and without a frame step.
    f->SetEnabled(false);
    EXPECT_FALSE(box->Enabled());
}

TEST_F(TouchHelpers, ObjectClickerLaunchesTheBodyAlongItsUp) {
    SceneObject* crate = Make("Crate");
    // The tilt makes the crate's up differ from the world's, so a launch along world up would fail
    // the velocity check.
    crate->GetTransform().SetRotation(Quat::Euler(30, 0, 20));
    crate->AddComponent<BoxCollider>();
    auto* body = crate->AddComponent<Rigidbody>();
    // With gravity on, the velocity read after the step could also hold a frame of falling.
    body->SetUseGravity(false);
    Make("Clicker")->AddComponent<app::ObjectClicker>();
    Tick();
    input.PointerDown({540, 960});
    Tick();
    EXPECT_TRUE(Near(body->Velocity(), crate->GetTransform().Up() * 5.0f, 1e-4f));
    EXPECT_EQ(log.Count("Crate"), 1);
    input.PointerUp();
    Tick();
    input.PointerDown({10, 10});  // a miss: nothing more
    Tick();
    EXPECT_EQ(log.Count("Crate"), 1);
}

}  // namespace
