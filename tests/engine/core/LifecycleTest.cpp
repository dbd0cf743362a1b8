/*
 * Checks when the engine calls the hooks of a Behaviour, and how destruction, references, nested
 * steps and Quit fit around them. Probes append each hook they receive to one shared list; a test
 * acts on a TestEngine and compares that list with the expected order, where "|" separates what
 * ran before a point from what ran after it. The list outlives each test, so a test that reads it
 * clears it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {
std::vector<std::string> events;

class Probe : public Behaviour {
public:
    std::string label = "p";
    void Awake() override { events.push_back(label + ".Awake"); }
    void OnEnable() override { events.push_back(label + ".OnEnable"); }
    void Start() override { events.push_back(label + ".Start"); }
    void Update() override { events.push_back(label + ".Update"); }
    void LateUpdate() override { events.push_back(label + ".LateUpdate"); }
    void OnDisable() override { events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { events.push_back(label + ".OnDestroy"); }
};

// Sets the label and the enabled flag before attaching, because adding to an active object runs
// Awake, and OnEnable if enabled, inside AddComponent. The object owns the probe afterwards. The
// cast back down is sound because the component handed over was made here as a Probe.
Probe* AddProbe(SceneObject* o, const std::string& label, bool enabled = true) {
    auto p = std::make_unique<Probe>();
    p->label = label;
    p->SetEnabled(enabled);
    return static_cast<Probe*>(o->AddComponent(std::move(p)));
}

// One scenario: act drives the engine, and expected is the entire list it must leave, marks
// included, so an extra call fails as surely as a missing one.
struct LifecycleCase {
    const char* name;
    std::function<void(testing_support::TestEngine&)> act;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, HooksRunInOrder) {
    testing_support::TestEngine t;
    events.clear();
    GetParam().act(t);
    EXPECT_EQ(events, GetParam().expected);
}

// The last argument takes each test's name from its case, so those names must be unique and usable
// as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"CreatedActive",
                      [](auto& testEngine) {
                          AddProbe(SceneObject::Create("a"), "a");
                          events.push_back("|");
                          // Awake and OnEnable have already run during creation. Start waits for
                          // the first frame and is not repeated in the second.
                          testEngine.Frames(2);
                      },
                      {"a.Awake", "a.OnEnable", "|", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"CreatedInactiveThenActivated",
                      [](auto& testEngine) {
                          SceneObject* o = SceneObject::Create("a");
                          // The object is made inactive before the probe is added, so the probe
                          // gets no Awake then, and the frame that follows adds nothing before the
                          // mark.
                          o->SetActive(false);
                          AddProbe(o, "a");
                          testEngine.Frames(1);
                          events.push_back("|");
                          o->SetActive(true);
                          testEngine.Frames(1);
                      },
                      {"|", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"DisabledBehaviourAwakesButWaitsForEnable",
                      [](auto& testEngine) {
                          // Awake depends on the object being active, not on the component being
                          // enabled; OnEnable and Start wait until it is enabled.
                          Probe* p = AddProbe(SceneObject::Create("a"), "a", false);
                          testEngine.Frames(1);
                          events.push_back("|");
                          p->SetEnabled(true);
                          testEngine.Frames(1);
                      },
                      {"a.Awake", "|", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"DeactivateAndReactivate",
                      [](auto& testEngine) {
                          SceneObject* o = SceneObject::Create("a");
                          AddProbe(o, "a");
                          testEngine.Frames(1);
                          // Dropping the events of the first frame leaves only the effect of the
                          // switch: the inactive frame calls no Update, and coming back repeats
                          // neither Awake nor Start.
                          events.clear();
                          o->SetActive(false);
                          testEngine.Frames(1);
                          o->SetActive(true);
                          testEngine.Frames(1);
                      },
                      {"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"ParentDeactivationReachesChildren",
                      [](auto& testEngine) {
                          SceneObject* parent = SceneObject::Create("parent");
                          AddProbe(parent, "parent");
                          AddProbe(SceneObject::Create("child", parent), "child");
                          testEngine.Frames(1);
                          events.clear();
                          parent->SetActive(false);
                          // No frame runs between the two switches, so the calls on either side of
                          // the mark show that SetActive calls the hooks itself, parent before
                          // child in both directions.
                          events.push_back("|");
                          parent->SetActive(true);
                      },
                      {"parent.OnDisable", "child.OnDisable", "|", "parent.OnEnable", "child.OnEnable"}},
        LifecycleCase{"DestroyIsDeferredToFrameEnd",
                      [](auto& testEngine) {
                          SceneObject* o = SceneObject::Create("a");
                          AddProbe(o, "a");
                          testEngine.Frames(1);
                          events.clear();
                          Object::Destroy(o);
                          events.push_back("|");
                          // The doomed object still gets Update and LateUpdate in this frame, and
                          // then OnDisable and OnDestroy at its end. The second frame adds
                          // nothing, which shows that it has gone.
                          testEngine.Frames(1);
                          testEngine.Frames(1);
                      },
                      {"|", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
        LifecycleCase{"NeverActiveObjectGetsNoDestroyCall",
                      [](auto& testEngine) {
                          SceneObject* o = SceneObject::Create("a");
                          o->SetActive(false);
                          AddProbe(o, "a");
                          // OnDestroy goes with Awake: a probe that never woke is removed without
                          // any hook.
                          Object::Destroy(o);
                          testEngine.Frames(1);
                      },
                      {}},
        LifecycleCase{"DestroyingAComponentLeavesTheObject",
                      [](auto& testEngine) {
                          SceneObject* o = SceneObject::Create("a");
                          Probe* p = AddProbe(o, "a");
                          AddProbe(o, "b");
                          testEngine.Frames(1);
                          events.clear();
                          Object::Destroy(p);
                          testEngine.Frames(1);
                          // The number of components left is logged as text, so the final "1"
                          // stands for b. The updates of both probes come before either
                          // LateUpdate, even though a is about to be destroyed.
                          events.push_back(std::to_string(o->Components().size()));
                      },
                      {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy", "1"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Lifecycle, StartRunsOnceBeforeFirstUpdateEvenAfterReenable) {
    testing_support::TestEngine t;
    events.clear();
    Probe* p = AddProbe(SceneObject::Create("a"), "a");
    t.Frames(1);
    p->SetEnabled(false);
    p->SetEnabled(true);
    t.Frames(1);
    int starts = 0;
    // Each comparison adds 1 or 0, so the sum is the number of Start calls over both frames.
    for (auto& e : events) starts += e == "a.Start";
    EXPECT_EQ(starts, 1);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    testing_support::TestEngine t;
    events.clear();
    // Adds a probe to its own object while the engine is going through its updates. The done flag
    // limits this to one probe; without it each frame would add another.
    struct Spawner : Behaviour {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            AddProbe(GetSceneObject(), "late");
        }
    };
    SceneObject* o = SceneObject::Create("a");
    o->AddComponent<Spawner>();
    t.Frames(1);
    // Awake and OnEnable at once, but no Update or LateUpdate before Start next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    t.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(Refs, ReadEmptyOnceTheTargetIsDestroyed) {
    testing_support::TestEngine t;
    SceneObject* o = SceneObject::Create("a");
    Probe* p = AddProbe(o, "a");
    Ref<SceneObject> objectRef(o);
    Ref<Probe> componentRef(p);
    // Destroying the object takes its components along, so the reference to the probe must turn
    // empty too.
    Object::Destroy(o);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    t.Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    // The next object takes the freed slot (the table reuses the last one freed, the object's own);
    // the old reference must not reach it.
    SceneObject* reused = SceneObject::Create("b");
    // The rest proves something only if the slot really was reused, so this stops the test
    // otherwise. With the same index, only the generation tells the new object from the old one.
    ASSERT_EQ(reused->Id().index, objectRef.Id().index) << "the new object did not take the freed slot";
    EXPECT_NE(reused->Id().generation, objectRef.Id().generation);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
    // IsSet says that the reference was once given a target, while its truth value says whether
    // that target still exists.
    EXPECT_TRUE(objectRef.IsSet());
}

TEST(Refs, ConvertToABaseTypeByIdentity) {
    testing_support::TestEngine t;
    SceneObject* o = SceneObject::Create("a");
    Ref<Probe> live(AddProbe(o, "live"));
    Ref<Probe> stale(AddProbe(o, "stale"));
    Object::Destroy(stale.Get());
    t.Frames(1);

    Ref<Component> fromLive = live;
    EXPECT_EQ(fromLive.Get(), live.Get());
    EXPECT_EQ(fromLive.Id(), live.Id());

    // Going through the pointer would lose the identity here, since Get gives null for a destroyed
    // target; the conversion has to carry the id over.
    Ref<Component> fromStale = stale;
    EXPECT_TRUE(fromStale.IsSet()) << "a reference to a destroyed target stays set when converted";
    EXPECT_EQ(fromStale.Id(), stale.Id());
    EXPECT_FALSE(fromStale);
    static_assert(!std::is_convertible_v<Ref<Component>, Ref<Probe>>, "no conversion down the hierarchy");
}

// Misuse of the engine: each case is a programmer error that the engine refuses, reports with the
// place, and survives by taking the deferred path.
class Misuse : public ::testing::Test {
protected:
    // The fatal setting is shared by the whole process, so it is turned off for these cases only
    // and restored in TearDown, even when a test fails.
    void SetUp() override { engine::Assert::SetFatal(false); }
    void TearDown() override { engine::Assert::SetFatal(true); }
};

class StepsFromUpdate : public Behaviour {
public:
    // Update runs inside a step, so this call always arrives while one is in progress.
    void Update() override { Engine::Current()->Step(1.0f / 60.0f); }
};

TEST_F(Misuse, SteppingFromInsideAStepIsRefused) {
    testing_support::TestEngine t;
    SceneObject::Create("a")->AddComponent(std::make_unique<StepsFromUpdate>());
    const long before = Time::FrameCount();
    t.Frames(2);
    // Two outer frames add exactly two, and each of them reports its one refused inner step, hence
    // the count of 2 below.
    EXPECT_EQ(Time::FrameCount(), before + 2) << "the inner steps did not run";
    EXPECT_EQ(t.Log().Count("Assertion failed: Engine::Step called from inside a step or Quit"), 2);
    EXPECT_TRUE(t.Log().Contains("engine/core/Engine.cpp:")) << "the report names the place";
}

TEST(MisuseDeathTest, EndsTheProcessWhenAssertsAreFatal) {
    // The threadsafe style runs the test program afresh for the child instead of only forking, so
    // the child does not inherit a process that already has threads. The engine is made inside the
    // statement and so lives only in that child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            testing_support::TestEngine t;
            SceneObject::Create("a")->AddComponent(std::make_unique<StepsFromUpdate>());
            t.Frames(1);
        },
        "Assertion failed: Engine::Step called from inside a step or Quit.*Engine.cpp:[0-9]+");
}

// Destroys another object from OnApplicationQuit, as a wallpaper's plane removes its helper cube.
class DestroysOnQuit : public Behaviour {
public:
    Ref<SceneObject> victim;
    void OnApplicationQuit() override { Object::Destroy(victim.Get()); }
};
// Counts into an integer owned by the test; quits must be set before Quit, because the hook uses
// it without a check.
class CountsQuit : public Behaviour {
public:
    int* quits = nullptr;
    void OnApplicationQuit() override { ++*quits; }
};

TEST(Quit, WhatOnApplicationQuitDestroysGoesOnceEveryComponentHasHadIt) {
    testing_support::TestEngine t;
    int quits = 0;
    // The destroyer comes first in the engine's list: the victim's own OnApplicationQuit must still run.
    auto* destroyer = static_cast<DestroysOnQuit*>(
        SceneObject::Create("first")->AddComponent(std::make_unique<DestroysOnQuit>()));
    SceneObject* victim = SceneObject::Create("victim");
    auto counter = std::make_unique<CountsQuit>();
    // The pointer is set before the move, since counter is empty afterwards.
    counter->quits = &quits;
    victim->AddComponent(std::move(counter));
    destroyer->victim = victim;
    // Held apart from the destroyer's own reference, this tells whether the victim outlived Quit
    // without touching the destroyer, which may itself be gone.
    Ref<SceneObject> victimRef(victim);
    t.Frames(1);
    t.Get().Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(victimRef) << "destroyed when Quit ends";
    EXPECT_FALSE(t.Log().Contains("Assertion failed"));
}

}  // namespace

namespace {
using engine::ComponentTypeBuilder;
PELLAR_COMPONENT(Probe) { t.Field("label", &Probe::label); }
}  // namespace
