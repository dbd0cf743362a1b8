// The knife driver with its state machine: play control sent as the speed parameter, the first-frame
// restart of "LookAt", and the camera rig gliding into and out of its window by animation time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/runtime/ProjectionGyroscope.h"
#include "app/scenes/knife/KarambitLookAt.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/assets/ContentFixture.h"
#include "tests/app/runtime/RuntimeFixture.h"

using namespace engine;

namespace {

constexpr const char* MACHINE = R"({
  "parameters": [{"name": "animSpeed", "type": "float", "default": 1}],
  "default": "Idle",
  "states": [{"name": "Idle", "length": 1, "loop": true},
             {"name": "LookAt", "length": 6, "loop": true, "speedParameter": "animSpeed"}],
  "transitions": []})";

constexpr const char* SCENE = R"({"objects": [
  {"name": "Knife", "components": [{"type": "Animator", "fields": {"controller": "anim/Knife.json"}}]},
  {"name": "Rig"},
  {"name": "Eye", "components": [{"type": "ProjectionGyroscope", "fields": {
    "MaxCameraAngleX": 2.5, "MaxCameraAngleY": 2.5, "MaxGyroAngleX": 20, "MaxGyroAngleY": 20}}]},
  {"name": "Driver", "components": [{"type": "KarambitLookAt", "fields": {
    "AnimatorSource": {"object": "Knife", "component": "Animator"}, "CameraObject": {"object": "Rig"},
    "GyroScript": {"object": "Eye", "component": "ProjectionGyroscope"}, "StartTime": 1, "EndTime": 2}}]}]})";

class KnifeInspect : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        Write("anim/Knife.json", MACHINE);
        Write("scenes/Knife.json", SCENE);
        Build(R"(["scenes/Knife.json"])");
        ASSERT_TRUE(Scenes().LoadSceneNow(0));
        animator = Scenes().FindObjectByPath("Knife")->GetComponent<Animator>();
        driver = Scenes().FindObjectByPath("Driver")->GetComponent<app::KarambitLookAt>();
        rig = Scenes().FindObjectByPath("Rig");
        gyro = Scenes().FindObjectByPath("Eye")->GetComponent<app::ProjectionGyroscope>();
    }
    void Frames(int n) { engine.Frames(n, 0.1f); }
    Vector3 Rig() const { return rig->GetTransform().Position(); }

    Animator* animator = nullptr;
    app::KarambitLookAt* driver = nullptr;
    SceneObject* rig = nullptr;
    app::ProjectionGyroscope* gyro = nullptr;
};

TEST_F(KnifeInspect, TheFirstFrameStartsLookAtAndPlayControlSendsTheSpeedOnce) {
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("LookAt"));
    EXPECT_FALSE(driver->Inspect);
    EXPECT_GT(driver->AnimStateTimer(), 4.8f);  // the cool-down runs from the start
    driver->Play = false;
    Frames(1);
    EXPECT_FLOAT_EQ(driver->Speed(), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("animSpeed"), 0.0f);
    const float cooldown = driver->AnimStateTimer();
    Frames(5);
    EXPECT_FLOAT_EQ(driver->AnimStateTimer(), cooldown);  // paused: no cool-down
    driver->Play = true;
    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("animSpeed"), 1.0f);
}

TEST_F(KnifeInspect, TheRigGlidesIntoTheCameraWindowAndBackEvenMidGlide) {
    // Before 0.7 s of animation time the rig heads for the default position, eased over 0.8 s.
    Frames(4);
    EXPECT_GT(Rig().x, 0.0f);
    EXPECT_LT(Rig().x, 2.0f);
    // Inside the window (0.7 to 4.2 s) it turns round for the inspect position from where it is.
    Frames(14);
    EXPECT_TRUE(runtimetest::Near(Rig(), {-1, 0, 0}, 1e-3f));
    // Past the window's end it glides back to the default.
    Frames(35);
    EXPECT_TRUE(runtimetest::Near(Rig(), {2, 0, 0}, 1e-3f));
}

// A phone held tilted past the trigger: inspect mode toggles once the cool-down is over, and again
// after another cool-down while the tilt is held; a tilt short of the trigger never toggles.
TEST_F(KnifeInspect, AHeldTiltTogglesInspectAfterEachCoolDownAndOnlyPastTheTriggerAngle) {
    struct Case {
        float maxCameraAngle;  // where the held tilt puts the eye
        bool toggles;
    } cases[] = {{2.5f, true}, {1.3f, false}};
    for (const Case& c : cases) {
        SetUp();
        engine.InputSource().SetSensors(true, true);
        gyro->MaxCameraAngleX = c.maxCameraAngle;
        engine.InputSource().SetGyro({1.0f, 0.0f, 0.0f});
        Frames(48);  // 4.8 s: the cool-down from the start still runs
        EXPECT_NEAR(std::fabs(gyro->GetCameraAngleX()), c.maxCameraAngle, 1e-3f);
        EXPECT_FALSE(driver->InspectKnife());
        Frames(5);
        EXPECT_EQ(driver->InspectKnife(), c.toggles) << "max angle " << c.maxCameraAngle;
        Frames(45);  // still inside the new cool-down
        EXPECT_EQ(driver->InspectKnife(), c.toggles) << "max angle " << c.maxCameraAngle;
        Frames(7);
        EXPECT_FALSE(driver->InspectKnife()) << "max angle " << c.maxCameraAngle;
    }
}

// In inspect mode the knife slows through its window (1 to 2 s of animation time), rocks back from the
// window's end and speeds up again before its start; out of inspect mode it runs at normal speed.
TEST_F(KnifeInspect, InspectSlowsThroughTheWindowAndRocksBackFromItsEnd) {
    engine.InputSource().SetSensors(true, true);
    engine.InputSource().SetGyro({1.0f, 0.0f, 0.0f});
    Frames(53);
    ASSERT_TRUE(driver->InspectKnife());
    // The phone is held still again: the eye drifts back and inspect mode stays on.
    engine.InputSource().SetGyro({0.0f, 0.0f, 0.0f});
    std::vector<float> speeds = {driver->Speed()};
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        if (driver->Speed() != speeds.back()) speeds.push_back(driver->Speed());
    }
    ASSERT_GE(speeds.size(), 6u);
    EXPECT_EQ(std::vector<float>(speeds.begin(), speeds.begin() + 6),
              (std::vector<float>{1.0f, 0.5f, -0.5f, 1.0f, 0.5f, -0.5f}));
    EXPECT_FLOAT_EQ(animator->GetFloat("animSpeed"), driver->Speed());
    EXPECT_TRUE(driver->InspectKnife());
}

}  // namespace
