// The shipped Neon wallpaper: its lights cycle colour by themselves with the tubes and the sign glowing
// in their light's colour, the floor grid and the tube lights scroll, and a tap on the chest opens it.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "app/scenes/motions/ActivateChest.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "host/run/HostRun.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

struct NeonRun {
    NeonRun() : data("pellar-neon-data"), run(Options(data.Path())) {}
    static host::RunOptions Options(const std::string& dir) {
        host::RunOptions o = testing_support::TestRunOptions(dir);
        o.scene = "Neon";
        o.fps = 30.0f;
        return o;
    }
    engine::SceneObject* Find(const char* path) { return run.GetEngine().Scenes().FindObjectByPath(path); }

    testing_support::TempFolder data;
    host::HostRun run;
};

TEST(NeonScene, TheLampsGlowInTheColourOfTheirCyclingLights) {
    NeonRun n;
    ASSERT_TRUE(n.run.Start());
    const char* lamps[] = {"Neon/Sign", "Neon/Left Tube", "Neon/Right Tube", "Neon/Left Floor Tube", "Neon/Right Floor Tube"};
    engine::SceneObject* floor = n.Find("Room/Floor");
    ASSERT_TRUE(floor);
    engine::Light* sign = n.Find("Neon/Sign")->GetComponent<engine::Light>();
    const engine::Color sign0 = sign->GetColor();
    n.run.StepSeconds(4.0);
    // At 4 s the sign's clip has reached its violet key.
    EXPECT_NEAR(sign->GetColor().r, 0.62f, 0.02f);
    EXPECT_NE(sign->GetColor(), sign0);
    // The lamps take their light's colour in the frame's update; the clip moves the lights on after it.
    engine::Color before[std::size(lamps)];
    for (std::size_t i = 0; i < std::size(lamps); ++i) {
        ASSERT_TRUE(n.Find(lamps[i])) << lamps[i];
        before[i] = n.Find(lamps[i])->GetComponent<engine::Light>()->GetColor();
    }
    n.run.Step();
    for (std::size_t i = 0; i < std::size(lamps); ++i) {
        SCOPED_TRACE(lamps[i]);
        engine::SceneObject* lamp = n.Find(lamps[i]);
        EXPECT_EQ(lamp->GetComponent<engine::MeshRenderer>()->SharedMaterial()->MainColor(), before[i]);
        EXPECT_NE(lamp->GetComponent<engine::Light>()->GetColor(), before[i]) << "the light does not change";
    }
    EXPECT_GT(floor->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetTextureOffset("_MainTex").y, 1.0f)
        << "the floor grid does not scroll";
}

TEST(NeonScene, ATapOnTheChestOpensIt) {
    NeonRun n;
    ASSERT_TRUE(n.run.Start());
    engine::SceneObject* chest = n.Find("Chest");
    engine::SceneObject* hinge = n.Find("Chest/Hinge");
    engine::SceneObject* open = n.Find("Chest/Open Pose");
    ASSERT_TRUE(chest && hinge && open);
    n.run.StepFrames(5);
    engine::Camera* cam = engine::Camera::Main();
    ASSERT_TRUE(cam);
    const engine::Vector3 at = cam->WorldToScreenPoint(chest->GetTransform().Position());
    n.run.Input().PointerDown({at.x, at.y});
    n.run.Step();
    n.run.Input().PointerUp();
    EXPECT_TRUE(chest->GetComponent<app::ActivateChest>()->IsOpen());
    n.run.StepSeconds(2.0);
    EXPECT_LT(engine::Quat::Angle(hinge->GetTransform().Rotation(), open->GetTransform().Rotation()), 0.5f);
}

}  // namespace
