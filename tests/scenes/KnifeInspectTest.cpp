// The knife driver with its state machine: play control sent as the speed parameter, the first-frame
// restart of "LookAt", and the camera rig gliding into and out of its window by animation time.
#include <gtest/gtest.h>

#include "app/scenes/KarambitLookAt.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "tests/assets/ContentFixture.h"
#include "tests/runtime/RuntimeFixture.h"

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
  {"name": "Driver", "components": [{"type": "KarambitLookAt", "fields": {
    "AnimatorSource": {"object": "Knife", "component": "Animator"}, "CameraObject": {"object": "Rig"}}}]}]})";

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
    }
    void Frames(int n) { engine.Frames(n, 0.1f); }
    Vector3 Rig() const { return rig->GetTransform().Position(); }

    Animator* animator = nullptr;
    app::KarambitLookAt* driver = nullptr;
    SceneObject* rig = nullptr;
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

}  // namespace
