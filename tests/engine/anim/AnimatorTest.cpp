// Animation state machines: parameters, transitions on conditions and exit time, the speed
// parameter, Play, state info, clips driving transforms, objects and animation targets, and the
// content files with their faults.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine;

namespace {

// Stands in for a UI graphic: a colour whose channels clips drive by name.
class TestTint : public Component, public AnimationTarget {
public:
    // Opaque white at the start, so alpha is 1 until a clip writes it; a halfway alpha of 0.5 can
    // therefore only come from the curve.
    Color color = Color::White();
    // The position in this list is the index that the getter and setter take, so the order must
    // stay r, g, b, a in all three: "color.a" gives 3, which selects &color.a below. An unknown
    // name gives -1.
    int AnimatedPropertyIndex(std::string_view property) const override {
        const char* names[] = {"color.r", "color.g", "color.b", "color.a"};
        for (int i = 0; i < 4; ++i)
            if (property == names[i]) return i;
        return -1;
    }
    float GetAnimatedProperty(int index) const override { return color.ToVector4()[index]; }
    // Does no range check: the index has to be one that AnimatedPropertyIndex found, 0 to 3.
    void SetAnimatedProperty(int index, float value) override {
        float* channels[] = {&color.r, &color.g, &color.b, &color.a};
        *channels[index] = value;
    }
};

// Ties the class to the type name "TestTint", which the scene and the clip curves below use to
// refer to it.
PELLAR_COMPONENT(TestTint) {}

// The machine most tests share. Idle, Done, Wait and Next have only a length and no clip, Running
// holds its clip inline, and Completed refers to a clip file. "Go" and "go" are two separate
// parameters, so names are case-sensitive. The condition on "completed" gives no mode and fires
// when the bool is true, just like "If". Run's curves end at 1 s, so at speed 1 a frame of 0.1 s
// adds 0.1 to normalised time.
constexpr const char* STEP_MACHINE = R"({
  "parameters": [{"name": "running", "type": "bool"}, {"name": "completed", "type": "bool"},
                 {"name": "animSpeed", "type": "float", "default": 1}, {"name": "Go", "type": "trigger"},
                 {"name": "State", "type": "int"}, {"name": "go", "type": "bool"}],
  "default": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Running", "speedParameter": "animSpeed", "clip": {"name": "Run", "loop": true, "curves": [
        {"path": "Dot", "type": "Transform", "property": "localPosition.x", "curve": {"linear": [0, 0, 1, 2]}},
        {"path": "Dot", "type": "Transform", "property": "localEulerAngles.y", "curve": {"linear": [0, 0, 1, 360]}},
        {"path": "Dot", "type": "TestTint", "property": "color.a", "curve": {"easeInOut": [0, 0, 1, 1]}}]}},
    {"name": "Completed", "clip": "anim/Check.json"},
    {"name": "Done", "length": 2},
    {"name": "Wait", "length": 1, "loop": true},
    {"name": "Next", "length": 1}
  ],
  "transitions": [
    {"from": "Idle", "to": "Running", "conditions": [{"parameter": "running", "mode": "If"}]},
    {"from": "Running", "to": "Completed", "conditions": [{"parameter": "completed"}]},
    {"from": "Completed", "to": "Idle", "exitTime": 1},
    {"from": "Any", "to": "Done", "conditions": [{"parameter": "Go"}]},
    {"from": "Any", "to": "Wait", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 3}]},
    {"from": "Wait", "to": "Next", "exitTime": 0.5, "conditions": [{"parameter": "go", "mode": "If"}]}
  ]})";

// A single key at 0 has no extent of its own, so the length is given outright; it sets how long
// Completed lasts before its exit time of 1.
constexpr const char* CHECK_CLIP = R"({"length": 0.5, "curves": [
    {"path": "Check", "type": "SceneObject", "property": "active", "curve": [[0, 1]]}]})";

// Check starts inactive, so finding it active later shows that the Completed clip switched it on.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Step", "components": [{"type": "Animator", "fields": {"controller": "anim/Step.json"}}], "children": [
    {"name": "Dot", "components": [{"type": "TestTint"}]},
    {"name": "Check", "active": false}]}]})";

class AnimatorContent : public testing_support::ContentFixture {
protected:
    // The files must be written before Build, and a test that needs another file writes it before
    // calling Load. The ASSERT macros need a void function and leave only Load, not the test that
    // called it. Dot and Check are looked up without an assert because some tests pass a scene
    // that has no Check.
    void Load(const std::string& machine = STEP_MACHINE, const std::string& scene = SCENE) {
        Write("anim/Step.json", machine);
        Write("anim/Check.json", CHECK_CLIP);
        Write("scenes/Anim.json", scene);
        Build(R"(["scenes/Anim.json"])");
        ASSERT_TRUE(Scenes().LoadSceneNow(0));
        SceneObject* step = Scenes().FindObjectByPath("Step");
        ASSERT_NE(step, nullptr);
        animator = step->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        dot = Scenes().FindObjectByPath("Step/Dot");
        check = Scenes().FindObjectByPath("Step/Check");
    }
    std::string State() { return std::string(animator->GetCurrentAnimatorStateInfo(0).name); }
    float Time() { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    // Fixed steps of 0.1 s make every expected time below a matter of counting frames.
    void Frames(int n) { engine.Frames(n, 0.1f); }

    Animator* animator = nullptr;
    SceneObject* dot = nullptr;
    SceneObject* check = nullptr;
};

TEST_F(AnimatorContent, ParametersExitTimeAndTheSpeedParameterDriveTheStates) {
    Load();
    // Load faults are logged with the file path in front, so no "anim/" line means the machine and
    // its clip were read without complaint.
    EXPECT_EQ(engine.Log().Count("anim/"), 0) << Logs();
    Frames(3);
    EXPECT_EQ(State(), "Idle");
    EXPECT_NEAR(Time(), 0.3f, 1e-5f);

    animator->SetBool("running", true);
    Frames(1);
    EXPECT_EQ(State(), "Running");
    // The frame that takes a transition enters the new state at time 0 and does not also advance
    // it, so the five frames that follow give exactly 0.5.
    EXPECT_NEAR(Time(), 0.0f, 1e-6f);
    Frames(5);
    EXPECT_NEAR(Time(), 0.5f, 1e-5f);
    EXPECT_NEAR(dot->GetTransform().LocalPosition().x, 1.0f, 1e-4f);
    // An ease from 0 to 1 is symmetric, so it passes 0.5 at the midpoint just as a straight line
    // would.
    EXPECT_NEAR(dot->GetComponent<TestTint>()->color.a, 0.5f, 1e-4f);

    // Twice the speed: a loop takes half the time, the clip runs twice as far per frame.
    animator->SetFloat("animSpeed", 2.0f);
    // One frame at speed 2 adds 0.2: 0.5 becomes 0.7, and x is 0.7 * 2 = 1.4. The reported length
    // is the clip's 1 s divided by the speed.
    Frames(1);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 0.7f, 1e-5f);
    EXPECT_NEAR(info.length, 0.5f, 1e-6f);
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(dot->GetTransform().LocalPosition().x, 1.4f, 1e-4f);
    // The turn is driven one axis at a time and goes past 180 degrees without flipping.
    Frames(1);
    EXPECT_NEAR(Time(), 0.9f, 1e-5f);
    // 0.9 of 360 degrees is 324. A quaternion and its negative are the same rotation, hence the
    // absolute value of the dot product.
    EXPECT_NEAR(std::fabs(glm::dot(dot->GetTransform().LocalRotation(), Quat::Euler(0, 324, 0))), 1.0f, 1e-5f);

    // Looping: normalised time counts the loops.
    Frames(2);
    // 0.9 plus two steps of 0.2 is 1.3; the pose is sampled at the fraction 0.3, so x is 0.6.
    EXPECT_NEAR(Time(), 1.3f, 1e-5f);
    EXPECT_NEAR(dot->GetTransform().LocalPosition().x, 0.6f, 1e-4f);

    animator->SetBool("completed", true);
    Frames(1);
    EXPECT_EQ(State(), "Completed");
    // Already active on the frame of entry: the new state's pose at time 0 is applied at once.
    EXPECT_TRUE(check->ActiveSelf());
    // Exit time 1 of a 0.5 s clip: back to idle on the fifth frame of 0.1 s, not before.
    Frames(4);
    // Four frames are 0.4 s of 0.5 s, normalised time 0.8, which is still short of the exit time.
    EXPECT_EQ(State(), "Completed");
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    // Still running and completed: idle goes to running again at once.
    Frames(1);
    EXPECT_EQ(State(), "Running");
}

TEST_F(AnimatorContent, TriggersAreUsedUpAndPlayJumps) {
    Load();
    animator->SetTrigger("Go");
    // A pending trigger can be read with GetBool; the transition that uses it sets it back to
    // false.
    EXPECT_TRUE(animator->GetBool("Go"));
    Frames(1);
    EXPECT_EQ(State(), "Done");
    EXPECT_FALSE(animator->GetBool("Go"));
    Frames(1);
    EXPECT_EQ(State(), "Done");  // an any-state transition does not restart its own state

    // Unlike a transition, a Play start is advanced in the very next frame: 0.25 - 0.5 * 0.1 =
    // 0.2.
    animator->Play("Running", 0, 0.25f);
    animator->SetFloat("animSpeed", -0.5f);
    Frames(1);
    EXPECT_EQ(State(), "Running");
    EXPECT_NEAR(Time(), 0.2f, 1e-5f);
    // Backwards below zero: normalised time goes negative, the pose wraps into the loop.
    Frames(5);
    // Five more steps of -0.05 take 0.2 to -0.05. The pose wraps that to 0.95, so x is 1.9. The
    // length uses the size of the speed without its sign: 1 / 0.5 = 2.
    EXPECT_NEAR(Time(), -0.05f, 1e-5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f, 1e-5f);
    EXPECT_NEAR(dot->GetTransform().LocalPosition().x, 1.9f, 1e-3f);

    // A trigger withdrawn before the next frame leaves no trace. That frame still plays backwards,
    // from -0.05 to -0.1, which is the time the stopped state keeps below.
    animator->SetTrigger("Go");
    animator->ResetTrigger("Go");
    Frames(1);
    EXPECT_EQ(State(), "Running");

    // Stopped: a state without speed reports its clip's length and keeps its time.
    animator->SetFloat("animSpeed", 0.0f);
    Frames(3);
    EXPECT_NEAR(Time(), -0.1f, 1e-5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f, 1e-6f);
}

TEST_F(AnimatorContent, AnExitTimeBelowOneOnALoopWaitsForItsPointInTheNextLoop) {
    Load();
    animator->SetInteger("State", 3);
    Frames(1);
    EXPECT_EQ(State(), "Wait");
    // Takes away the any-state condition so that only the exit from Wait is in play.
    animator->SetInteger("State", 0);
    Frames(7);  // 0.7 of the first loop: its 0.5 has gone by while "go" was false
    animator->SetBool("go", true);
    // Normalised time goes from 0.7 to 1.4. The condition holds all the while, but the exit point
    // 0.5 of the second loop lies at 1.5.
    Frames(7);
    EXPECT_EQ(State(), "Wait");
    Frames(1);  // crosses 1.5
    EXPECT_EQ(State(), "Next");
}

TEST_F(AnimatorContent, UnknownNamesAreLoggedOnceAndChangeNothing) {
    Load();
    // Both SetBool and GetFloat miss on "nope" in each pass, six calls in all, yet one line is
    // expected: the log is kept to once per name, not once per call.
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("nope", true);
        EXPECT_EQ(animator->GetFloat("nope"), 0.0f);
        animator->Play("Nowhere");
    }
    animator->SetInteger("running", 2);  // a bool set as an int
    EXPECT_EQ(engine.Log().Count("Animator - parameter \"nope\" does not exist"), 1) << Logs();
    EXPECT_EQ(engine.Log().Count("Animator - no state \"Nowhere\" on layer 0"), 1) << Logs();
    EXPECT_EQ(engine.Log().Count("Animator - parameter \"running\" is of type bool, not int (SetInteger)"), 1) << Logs();
    EXPECT_FALSE(animator->GetBool("running"));
    Frames(2);
    EXPECT_EQ(State(), "Idle");
    std::string text;
    EXPECT_TRUE(animator->ParameterText("animSpeed", text));
    // The default of 1 comes out as "1", without decimals.
    EXPECT_EQ(text, "1");
    EXPECT_FALSE(animator->ParameterText("nope", text));

    // An animator without a state machine takes every call quietly apart from the log.
    Animator* bare = dot->AddComponent<Animator>();
    // The other animator does have "animSpeed", so the line counted below can only come from this
    // one.
    bare->SetFloat("animSpeed", 1.0f);
    bare->SetFloat("animSpeed", 2.0f);
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).length, 0.0f);
    Frames(1);
    EXPECT_EQ(engine.Log().Count("Animator - parameter \"animSpeed\" does not exist"), 1) << Logs();
}

// Waking must not put the defaults back over values set earlier: animSpeed defaults to 1 but has
// to read 2 afterwards, and "running" has to start its transition on the first active frame.
TEST_F(AnimatorContent, ValuesSetBeforeTheObjectFirstWakesAreKept) {
    Load(STEP_MACHINE, R"({"objects": [
      {"name": "Step", "active": false, "components": [{"type": "Animator", "fields": {"controller": "anim/Step.json"}}],
       "children": [{"name": "Dot", "components": [{"type": "TestTint"}]}]}]})");
    animator->SetBool("running", true);
    animator->SetFloat("animSpeed", 2.0f);
    EXPECT_TRUE(animator->GetBool("running"));
    Frames(2);
    EXPECT_EQ(State(), "Idle");  // not awake: nothing moves
    animator->GetSceneObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(State(), "Running");
    EXPECT_EQ(animator->GetFloat("animSpeed"), 2.0f);
}

// Faults are collected rather than ending the load at the first one, so a single broken machine
// can check all the messages.
TEST_F(AnimatorContent, BadStateMachinesAndClipsNameFileAndPath) {
    Write("anim/Broken.json", R"({"curves": [{"type": "Transform", "property": "localPosition.w", "curve": [[0, 0]]},
                                             {"type": "Nope", "property": "x", "curve": [[0, 0]]}], "length": -1})");
    Load(R"({
      "parameters": [{"name": "a", "type": "bool"}, {"name": "a", "type": "bool"}, {"name": "n", "type": "number"},
                     {"name": "f", "type": "float", "default": true}, {"type": "int"}],
      "default": "Missing",
      "states": [{"name": "A", "clip": "anim/None.json"}, {"name": "A"}, {"name": "B", "length": 0, "speedParameter": "a"},
                 {"name": "C", "clip": "anim/Broken.json", "colour": 1}],
      "transitions": [{"from": "A", "to": "Z", "conditions": [{"parameter": "a"}]},
                      {"from": "A", "to": "B", "conditions": [{"parameter": "f", "mode": "If"}]},
                      {"from": "A", "to": "B", "conditions": [{"parameter": "q"}]},
                      {"from": "B", "to": "A"}]})");
    // The indices count entries as written in the JSON: B is reported as states[2] even though the
    // second "A" before it is dropped.
    for (const char* line : {
             "anim/Step.json: parameters[1].name: a second parameter named \"a\"",
             "anim/Step.json: parameters[2].type: expected \"bool\", \"int\", \"float\" or \"trigger\", got \"number\"",
             "anim/Step.json: parameters[3].default: expected a float value, got true",
             "anim/Step.json: parameters[4]: a parameter needs a name",
             "anim/Step.json: default: no state named \"Missing\"",
             "anim/Step.json: states[0].clip: no AnimationClip asset at \"anim/None.json\": no such file",
             "anim/Step.json: states[1].name: a second state named \"A\"",
             "anim/Step.json: states[2].length: expected a length above 0 seconds",
             "anim/Step.json: states[2].speedParameter: \"a\" is not a float parameter",
             "anim/Step.json: states[3].colour: unknown key",
             "anim/Broken.json: curves[0].property: a transform has no property \"localPosition.w\"",
             "anim/Broken.json: curves[1].type: no component type named \"Nope\"",
             "anim/Broken.json: length: expected a length above 0 seconds",
             "anim/Step.json: transitions[0].to: no state named \"Z\"",
             "anim/Step.json: transitions[1].conditions[0].mode: mode If does not test a float parameter",
             "anim/Step.json: transitions[2].conditions[0].parameter: no parameter named \"q\"",
             "anim/Step.json: transitions[3]: a transition needs conditions or an exit time",
         }) {
        EXPECT_TRUE(engine.Log().Contains(line)) << line << "\n" << Logs();
    }
    // What was good loads and runs.
    ASSERT_NE(animator->Controller(), nullptr);
    // Four states are written and only the duplicate "A" is dropped; B and C stay despite their
    // faults. Each of the four transitions has a fault, so none remains.
    EXPECT_EQ(animator->Controller()->Layers()[0].states.size(), 3u);
    EXPECT_TRUE(animator->Controller()->Layers()[0].transitions.empty());
    Frames(2);
    // With the default name unknown, the first state takes over, and it runs although its clip was
    // not found.
    EXPECT_EQ(State(), "A");
}

TEST_F(AnimatorContent, CurvesWhoseTargetIsMissingAreLoggedOnceWhenBound) {
    Load(STEP_MACHINE, R"({"objects": [
      {"name": "Step", "components": [{"type": "Animator", "fields": {"controller": "anim/Step.json"}}], "children": [
        {"name": "Dot"}]}]})");
    animator->SetBool("running", true);
    Frames(3);
    EXPECT_EQ(engine.Log().Count("no animatable TestTint on Step/Dot"), 1) << Logs();
    // Completed is never entered here, yet its curve is reported, so binding covers the clips of
    // states that are not playing too.
    EXPECT_EQ(engine.Log().Count("no object at \"Check\" below Step"), 1) << Logs();
    // The first of the three frames enters Running at 0 and the other two bring it to 0.2, so x is
    // 0.4.
    EXPECT_NEAR(dot->GetTransform().LocalPosition().x, 0.4f, 1e-4f);  // the rest still plays
}

}  // namespace
