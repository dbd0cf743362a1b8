// The shipped Galaxy and Planets wallpapers move by themselves with the phone held still: a table of
// what turns, orbits and moves in three seconds, then what each keeps while it does (the galaxy's
// particles stay the ones its timeline fixed, the moon's orbit stays behind the window, the gas giant's
// ring stays on a phone's screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/space/ParticleSystemTimeline.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "host/run/HostRun.h"
#include "tests/app/runtime/RuntimeFixture.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

using engine::Vector3;

// A shipped scene run headless at 30 frames a second.
class SpaceScene {
public:
    explicit SpaceScene(const char* scene) : data("pellar-space-scene") {
        host::RunOptions o = testing_support::TestRunOptions(data.Path());
        o.scene = scene;
        o.fps = 30.0f;
        run = std::make_unique<host::HostRun>(o);
    }
    bool Start() { return run->Start(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) run->Step();
    }
    engine::SceneObject* Object(const char* path) { return run->GetEngine().Scenes().FindObjectByPath(path); }

    testing_support::TempFolder data;
    std::unique_ptr<host::HostRun> run;
};

enum class Motion {
    Moves,         // its position goes at least `amount` away
    Turns,         // its forward swings at least `amount` (a chord of the unit circle)
    OrbitsY,       // its position turns `amount` degrees a second about the world's up through the origin
    TurnsY,        // its forward turns `amount` degrees a second about the world's up
    KeepsItsPole,  // its up stays where it was
};

struct Case {
    const char* scene;
    const char* path;
    Motion motion;
    float amount;
};

const Case CASES[] = {
    {"Galaxy", "Galaxy/Disc", Motion::Turns, 0.1f},
    {"Galaxy", "Galaxy/Comet Orbit/Comet", Motion::Moves, 0.5f},
    {"Galaxy", "Planets/Moon", Motion::Moves, 0.3f},
    {"Planets", "Planets/Moon", Motion::OrbitsY, 14.0f},
    {"Planets", "Planets/Rust Planet", Motion::TurnsY, 9.0f},
    {"Planets", "Planets/Gas Giant/Body", Motion::KeepsItsPole, 0.0f},
    {"Planets", "Planets/Gas Giant/Body", Motion::Turns, 0.1f},
};

TEST(SpaceScenes, TheirBodiesMoveByThemselvesWithThePhoneStill) {
    constexpr float SECONDS = 3.0f;
    for (const char* scene : {"Galaxy", "Planets"}) {
        SpaceScene s(scene);
        ASSERT_TRUE(s.Start()) << scene;
        s.Steps(1);
        struct Start {
            const Case* c;
            engine::SceneObject* o;
            Vector3 position, forward, up;
        };
        std::vector<Start> starts;
        for (const Case& c : CASES) {
            if (std::string(c.scene) != scene) continue;
            engine::SceneObject* o = s.Object(c.path);
            ASSERT_NE(o, nullptr) << scene << ": " << c.path;
            const engine::Transform& t = o->GetTransform();
            starts.push_back({&c, o, t.Position(), t.Forward(), t.Up()});
        }
        s.Steps(static_cast<int>(SECONDS * 30));
        for (const Start& st : starts) {
            const engine::Transform& t = st.o->GetTransform();
            const std::string what = std::string(scene) + ": " + st.c->path;
            const float degrees = st.c->amount * SECONDS;
            switch (st.c->motion) {
                case Motion::Moves:
                    EXPECT_GT(glm::length(t.Position() - st.position), st.c->amount) << what << " does not move";
                    break;
                case Motion::Turns:
                    EXPECT_GT(glm::length(t.Forward() - st.forward), st.c->amount) << what << " does not turn";
                    break;
                case Motion::OrbitsY:
                    EXPECT_TRUE(runtimetest::Near(t.Position(), engine::Quat::Euler(0, degrees, 0) * st.position, 2e-3f)) << what;
                    break;
                case Motion::TurnsY:
                    EXPECT_TRUE(runtimetest::Near(t.Forward(), engine::Quat::Euler(0, degrees, 0) * st.forward, 2e-3f)) << what;
                    break;
                case Motion::KeepsItsPole:
                    EXPECT_TRUE(runtimetest::Near(t.Up(), st.up, 1e-3f)) << what << ": its pole moved";
                    break;
            }
        }
    }
}

TEST(SpaceScenes, TheGalaxysParticlesStayFixedWhileTheCometBendsThemAndTheSkyCycles) {
    SpaceScene s("Galaxy");
    ASSERT_TRUE(s.Start());
    engine::SceneObject* disc = s.Object("Galaxy/Disc");
    engine::SceneObject* arms = s.Object("Galaxy/Disc/Arms");
    engine::SceneObject* comet = s.Object("Galaxy/Comet Orbit/Comet");
    ASSERT_TRUE(disc && arms && comet);
    auto* armParticles = arms->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(armParticles && disc->GetComponent<app::ParticleSystemTimeline>());

    s.Steps(1);
    EXPECT_TRUE(armParticles->IsPaused());
    EXPECT_EQ(armParticles->ParticleCount(), armParticles->main.maxParticles) << "the arms are filled at once";
    const Vector3 firstParticle = armParticles->Particles()[0].position;
    const std::shared_ptr<engine::Material> sky = engine::RenderSettings::Skybox();
    ASSERT_TRUE(sky) << "the colour cycle made its material the sky";
    const engine::Color sky0 = sky->GetColor("_Color2");

    s.Steps(89);
    const Vector3 cometBefore = comet->GetTransform().Position();
    s.Steps(1);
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

TEST(SpaceScenes, ThePlanetsMoonGoesAWholeOrbitBehindTheWindowAtOneHeightAndRadius) {
    SpaceScene s("Planets");
    ASSERT_TRUE(s.Start());
    engine::SceneObject* window = s.Object("Window");
    engine::SceneObject* moon = s.Object("Planets/Moon");
    ASSERT_TRUE(window && moon);
    s.Steps(1);
    const Vector3 moon0 = moon->GetTransform().Position();
    const float windowZ = window->GetTransform().Position().z;
    const float radius = std::hypot(moon0.x, moon0.z);
    // 14 degrees a second: 26 seconds round.
    for (int i = 0; i < 790; ++i) {
        s.Steps(1);
        const Vector3 p = moon->GetTransform().Position();
        ASSERT_GT(p.z, windowZ + 1.0f) << "frame " << i;
        ASSERT_NEAR(std::hypot(p.x, p.z), radius, 1e-3f) << "frame " << i;
        ASSERT_NEAR(p.y, moon0.y, 1e-4f) << "frame " << i;
    }
}

TEST(SpaceScenes, TheGasGiantsRingStaysOnAPhonesScreenAsTheGiantSpins) {
    testing_support::TempFolder data("pellar-planets-ring");
    host::RunOptions o = testing_support::TestRunOptions(data.Path());
    o.scene = "Planets";
    o.screen = "1080x2340";
    o.fps = 10.0f;
    host::HostRun run(o);
    ASSERT_TRUE(run.Start());
    engine::SceneObject* ring = run.GetEngine().Scenes().FindObjectByPath("Planets/Gas Giant/Ring");
    ASSERT_TRUE(ring);
    const auto& mesh = ring->GetComponent<engine::MeshFilter>()->SharedMesh();
    ASSERT_TRUE(mesh);
    const engine::Bounds bounds = mesh->GetBounds();
    const float radius = std::max(bounds.Extents().x, bounds.Extents().z);
    // The ring's outer rim, sampled round, in the camera's view over a turn of the giant.
    for (int frame = 0; frame < 300; frame += 10) {
        for (int i = 0; i < 10; ++i) run.Step();
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_TRUE(camera);
        for (int k = 0; k < 64; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / 64.0f;
            const Vector3 rim = ring->GetTransform().TransformPoint(bounds.Center() + Vector3(radius * std::cos(a), 0, radius * std::sin(a)));
            const Vector3 v = camera->WorldToViewportPoint(rim);
            ASSERT_TRUE(v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f)
                << "frame " << frame << ": the rim at " << v.x << ", " << v.y << " is off the screen";
        }
    }
}

}  // namespace
