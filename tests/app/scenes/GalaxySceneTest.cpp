// The shipped Galaxy wallpaper moves by itself: with the phone held still the disc turns, the comet
// sweeps through the arms lighting the particles near it, the moon orbits and the sky changes colour,
// while the galaxy's particles stay the ones its timeline fixed.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/space/ParticleSystemTimeline.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "host/run/HostRun.h"
#include "tests/app/runtime/RuntimeFixture.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

using engine::Vector3;

TEST(GalaxyScene, MovesByItselfWithThePhoneStill) {
    testing_support::TempFolder data("pellar-galaxy-data");
    host::RunOptions o = testing_support::TestRunOptions(data.Path());
    o.scene = "Galaxy";
    o.fps = 30.0f;
    host::HostRun run(o);
    ASSERT_TRUE(run.Start());

    engine::SceneManager& scenes = run.GetEngine().Scenes();
    engine::SceneObject* disc = scenes.FindObjectByPath("Galaxy/Disc");
    engine::SceneObject* arms = scenes.FindObjectByPath("Galaxy/Disc/Arms");
    engine::SceneObject* comet = scenes.FindObjectByPath("Galaxy/Comet Orbit/Comet");
    engine::SceneObject* moon = scenes.FindObjectByPath("Planets/Moon");
    ASSERT_TRUE(disc && arms && comet && moon);
    auto* armParticles = arms->GetComponent<engine::ParticleSystem>();
    auto* timeline = disc->GetComponent<app::ParticleSystemTimeline>();
    ASSERT_TRUE(armParticles && timeline);

    run.Step();
    EXPECT_TRUE(armParticles->IsPaused());
    EXPECT_EQ(armParticles->ParticleCount(), armParticles->main.maxParticles) << "the arms are filled at once";
    const Vector3 firstParticle = armParticles->Particles()[0].position;
    const Vector3 discForward0 = disc->GetTransform().Forward();
    const Vector3 comet0 = comet->GetTransform().Position(), moon0 = moon->GetTransform().Position();
    const std::shared_ptr<engine::Material> sky = engine::RenderSettings::Skybox();
    ASSERT_TRUE(sky) << "the colour cycle made its material the sky";
    const engine::Color sky0 = sky->GetColor("_Color2");

    for (int i = 0; i < 89; ++i) run.Step();
    const Vector3 cometBefore = comet->GetTransform().Position();
    run.Step();
    EXPECT_GT(glm::length(disc->GetTransform().Forward() - discForward0), 0.1f) << "the disc does not turn";
    EXPECT_GT(glm::length(comet->GetTransform().Position() - comet0), 0.5f) << "the comet does not move";
    EXPECT_GT(glm::length(moon->GetTransform().Position() - moon0), 0.3f) << "the moon does not orbit";
    EXPECT_NE(sky->GetColor("_Color2"), sky0) << "the sky does not change colour";
    // The particles are held in the disc's space; the comet's place is what their shader bends round (read
    // in the frame's update, when the disc and the orbit may not both have turned yet: within a frame's
    // travel of where it ends up).
    EXPECT_TRUE(runtimetest::Near(armParticles->Particles()[0].position, firstParticle));
    const glm::vec4 affector = arms->GetComponent<engine::ParticleSystemRenderer>()->SharedMaterial()->GetVector("_Affector");
    const Vector3 cometNow = comet->GetTransform().Position();
    EXPECT_LT(glm::length(Vector3(affector) - cometNow), 1.5f * glm::length(cometNow - cometBefore) + 1e-4f);
    EXPECT_EQ(affector.w, 0.0f);
}

}  // namespace
