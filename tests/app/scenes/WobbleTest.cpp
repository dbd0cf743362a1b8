// The liquid wobble, frame by frame at 64 frames a second: a jolt of the container tips the surface,
// which swings at WobbleSpeed and fades at Recovery; values worked out by hand from the jolt.
#include <cmath>
#include <memory>

#include "app/scenes/motions/WobbleT.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/app/runtime/RuntimeFixture.h"

namespace {

constexpr float TICK = 1.0f / 64.0f;
constexpr double TWO_PI = 6.283185307179586;

class Wobble : public runtimetest::RuntimeFixture {
protected:
    Wobble() {
        bottle = Make("Bottle");
        bottle->GetTransform().SetPosition({3, 1, 2});
        bottle->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
        wobble = bottle->AddComponent<app::WobbleT>();
    }
    void Tick(int frames = 1) { eng->StepFrames(frames, TICK); }
    float MaterialX() { return bottle->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetFloat("_WobbleX"); }
    float MaterialZ() { return bottle->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetFloat("_WobbleZ"); }

    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Liquid/Wobble");
    engine::SceneObject* bottle = nullptr;
    app::WobbleT* wobble = nullptr;
};

TEST_F(Wobble, AJoltTipsTheSurfaceWhichSwingsAndSettles) {
    Tick();  // standing where it was put: no jolt from the origin
    EXPECT_EQ(wobble->WobbleAmountToAddX(), 0.0f);
    EXPECT_EQ(MaterialX(), 0.0f);

    // Moved 0.1 along x in one frame: speed -6.4 (last minus now, over the frame), times MaxWobble is
    // beyond it, so the tip to add is -0.03.
    bottle->GetTransform().SetPosition({3.1f, 1, 2});
    Tick();
    EXPECT_FLOAT_EQ(wobble->WobbleAmountToAddX(), -0.03f);
    EXPECT_EQ(wobble->WobbleAmountToAddZ(), 0.0f);
    // Then each frame the tip fades by 1/64 (Recovery 1) and swings with sin(2 pi t), t from 0.5.
    struct Frame {
        int frame;  // total frames stepped
        double x;
    } frames[] = {
        {3, -0.03 * (63.0 / 64) * std::sin(TWO_PI * (0.5 + 3.0 / 64))},
        {4, -0.03 * std::pow(63.0 / 64, 2) * std::sin(TWO_PI * (0.5 + 4.0 / 64))},
        {20, -0.03 * std::pow(63.0 / 64, 18) * std::sin(TWO_PI * (0.5 + 20.0 / 64))},
    };
    int stepped = 2;
    for (const Frame& f : frames) {
        Tick(f.frame - stepped);
        stepped = f.frame;
        EXPECT_NEAR(wobble->WobbleAmountX(), f.x, 1e-6) << "frame " << f.frame;
        EXPECT_FLOAT_EQ(MaterialX(), wobble->WobbleAmountX()) << "frame " << f.frame;
        EXPECT_EQ(MaterialZ(), 0.0f);
    }
    EXPECT_NEAR(std::abs(frames[0].x), 0.0085725, 1e-6) << "the hand value";
    Tick(64 * 20);
    EXPECT_LT(std::abs(wobble->WobbleAmountX()), 1e-5f) << "settled after twenty seconds";
    EXPECT_NE(bottle->GetComponent<engine::MeshRenderer>()->SharedMaterial(), shared) << "its own material";
}

TEST_F(Wobble, TurningTipsTheOtherWayRoundAndSlowMovesTipLess) {
    struct Case {
        const char* name;
        engine::Vector3 move;   // in the second frame
        engine::Vector3 turn;   // Euler degrees added in the second frame
        float toAddX, toAddZ;
    } cases[] = {
        // 10 degrees about z reads as angular speed 10 (degrees a frame), times 0.2 and MaxWobble: 0.06, clamped.
        {"a roll tips x", {0, 0, 0}, {0, 0, 10}, 0.03f, 0.0f},
        // 2 degrees about x: 2 x 0.2 x 0.03 = 0.012 on z.
        {"a small pitch tips z a little", {0, 0, 0}, {2, 0, 0}, 0.0f, 0.012f},
        // 0.005 along -z in a frame: speed 0.32, times 0.03 = 0.0096.
        {"a slow slide tips z", {0, 0, -0.005f}, {0, 0, 0}, 0.0f, 0.0096f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng.reset();
        eng = std::make_unique<engine::Engine>();
        engine::Input::SetSource(&input);
        engine::SceneObject* b = Make("Bottle");
        b->AddComponent<engine::MeshRenderer>();
        auto* w = b->AddComponent<app::WobbleT>();
        Tick();
        b->GetTransform().SetPosition(c.move);
        b->GetTransform().SetRotation(engine::Quat::Euler(c.turn));
        Tick();
        EXPECT_NEAR(w->WobbleAmountToAddX(), c.toAddX, 1e-5f);
        EXPECT_NEAR(w->WobbleAmountToAddZ(), c.toAddZ, 1e-5f);
    }
}

TEST_F(Wobble, APausedFrameChangesNothing) {
    Tick();
    bottle->GetTransform().SetPosition({3.1f, 1, 2});
    engine::Time::SetTimeScale(0.0f);
    Tick(3);
    EXPECT_EQ(wobble->WobbleAmountToAddX(), 0.0f) << "no speed is measured over no time";
    engine::Time::SetTimeScale(1.0f);
    Tick();
    EXPECT_FLOAT_EQ(wobble->WobbleAmountToAddX(), -0.03f);
    EXPECT_TRUE(std::isfinite(MaterialX()));
}

}  // namespace
