// Tap-driven props: a pointer press whose ray from the main camera meets the prop's collider first.
#include "app/scenes/motions/ActivateChest.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TapFixture.h"

namespace {

using engine::Quat;

class TapComponents : public testing_support::TapFixture {
protected:
    // A chest at the origin in front of the camera; the lid swings about x from closed (0) to open (90).
    app::ActivateChest* MakeChest(bool canClose) {
        engine::SceneObject* chest = Make("Chest");
        chest->AddComponent<engine::BoxCollider>();
        lid = Make("Lid", chest);
        engine::SceneObject* open = Make("Open", chest);
        open->GetTransform().SetLocalRotation(Quat::Euler(90, 0, 0));
        auto* c = chest->AddComponent<app::ActivateChest>();
        c->lid = lid;
        c->lidOpen = open;
        c->lidClose = Make("Closed", chest);
        c->openSpeed = 4;  // 1/16 of the way each frame
        c->canClose = canClose;
        return c;
    }
    // Rotations this close count as equal and the lid stops easing (cos of half the angle above 1 - 1e-6).
    static constexpr float SAME = 0.17f;
    float LidAngle() const { return Quat::Angle(lid->GetTransform().Rotation(), Quat::Identity()); }

    engine::SceneObject* lid = nullptr;
};

TEST_F(TapComponents, ActivateChestSwingsTheLidASixteenthOfTheWayEachFrame) {
    app::ActivateChest* chest = MakeChest(false);
    Tick(5);
    EXPECT_FALSE(chest->IsOpen());
    EXPECT_FLOAT_EQ(LidAngle(), 0.0f) << "a closed lid at its pose stays";

    input.PointerDown(CENTRE);
    Tick();
    input.PointerUp();
    EXPECT_TRUE(chest->IsOpen());
    // Spherical steps of 1/16 of the rest: after n frames 90 x (1 - (15/16)^n) degrees.
    float left = 90.0f;
    for (int n = 1; n <= 40; ++n) {
        left *= 15.0f / 16.0f;
        if (n > 1) Tick();
        ASSERT_NEAR(LidAngle(), 90.0f - left, 2e-3f) << "frame " << n;
    }
    // A second tap of a chest that cannot close keeps it open.
    Tap();
    EXPECT_TRUE(chest->IsOpen());
    Tick(300);
    EXPECT_NEAR(LidAngle(), 90.0f, SAME);
}

TEST_F(TapComponents, ActivateChestThatCanCloseTogglesAndIgnoresTapsElsewhere) {
    app::ActivateChest* chest = MakeChest(true);
    Tick();
    Tap({30, 30});  // beside the chest
    EXPECT_FALSE(chest->IsOpen());
    Tap();
    EXPECT_TRUE(chest->IsOpen());
    Tick(200);
    EXPECT_NEAR(LidAngle(), 90.0f, SAME);
    Tap();
    EXPECT_FALSE(chest->IsOpen());
    Tick(200);
    EXPECT_NEAR(LidAngle(), 0.0f, SAME);

    // Another collider in front of the chest takes the tap.
    engine::SceneObject* glass = Make("Glass");
    glass->GetTransform().SetPosition({0, 0, -3});
    glass->AddComponent<engine::BoxCollider>();
    Tick();
    Tap();
    EXPECT_FALSE(chest->IsOpen());
}

TEST_F(TapComponents, ActivateChestWithoutItsPosesWarnsAndDoesNotMove) {
    auto* c = Make("Chest")->AddComponent<app::ActivateChest>();
    c->GetSceneObject()->AddComponent<engine::BoxCollider>();
    c->lid = Make("Lid");
    Tick();
    Tap();
    EXPECT_TRUE(c->IsOpen());
    EXPECT_EQ(log.Count("ActivateChest: lid, lidOpen and lidClose must all be set"), 1);
}

}  // namespace
