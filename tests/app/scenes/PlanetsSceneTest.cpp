// The shipped Planets wallpaper moves by itself: with the phone held still, the moon orbits the rust
// planet, the planets turn on their axes and the gas giant spins about its tilted pole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "host/run/HostRun.h"
#include "tests/app/runtime/RuntimeFixture.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

using engine::Vector3;

TEST(PlanetsScene, MovesByItselfWithThePhoneStill) {
    testing_support::TempFolder data("pellar-planets-data");
    host::RunOptions o = testing_support::TestRunOptions(data.Path());
    o.scene = "Planets";
    o.fps = 30.0f;
    host::HostRun run(o);
    ASSERT_TRUE(run.Start());

    engine::SceneManager& scenes = run.GetEngine().Scenes();
    engine::SceneObject* window = scenes.FindObjectByPath("Window");
    engine::SceneObject* moon = scenes.FindObjectByPath("Planets/Moon");
    engine::SceneObject* rust = scenes.FindObjectByPath("Planets/Rust Planet");
    engine::SceneObject* giant = scenes.FindObjectByPath("Planets/Gas Giant/Body");
    ASSERT_TRUE(window && moon && rust && giant);

    run.Step();
    const Vector3 moon0 = moon->GetTransform().Position();
    const Vector3 rustForward0 = rust->GetTransform().Forward();
    const Vector3 giantUp0 = giant->GetTransform().Up(), giantForward0 = giant->GetTransform().Forward();
    const float windowZ = window->GetTransform().Position().z;
    const float radius = std::hypot(moon0.x, moon0.z);

    // Three seconds on: the moon has gone 14 x 3 degrees round the origin, the rust planet turned 9 x 3.
    for (int i = 0; i < 90; ++i) run.Step();
    EXPECT_TRUE(runtimetest::Near(moon->GetTransform().Position(),
                                  engine::Quat::Euler(0, 42, 0) * moon0, 2e-3f));
    EXPECT_TRUE(runtimetest::Near(rust->GetTransform().Forward(), engine::Quat::Euler(0, 27, 0) * rustForward0, 2e-3f));

    // The rest of a whole orbit stays behind the window at the same height and radius.
    for (int i = 0; i < 700; ++i) {
        run.Step();
        const Vector3 p = moon->GetTransform().Position();
        ASSERT_GT(p.z, windowZ + 1.0f) << "frame " << i;
        ASSERT_NEAR(std::hypot(p.x, p.z), radius, 1e-3f) << "frame " << i;
        ASSERT_NEAR(p.y, moon0.y, 1e-4f) << "frame " << i;
    }
    EXPECT_GT(glm::length(rust->GetTransform().Forward() - rustForward0), 0.01f) << "the rust planet does not turn";
    EXPECT_TRUE(runtimetest::Near(giant->GetTransform().Up(), giantUp0, 1e-3f)) << "the gas giant's pole moved";
    EXPECT_GT(glm::length(giant->GetTransform().Forward() - giantForward0), 0.1f) << "the gas giant does not spin";
}

}  // namespace
