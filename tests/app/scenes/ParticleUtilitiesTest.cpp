// The particle utilities: the affector position handed to the particle material, and the timeline that
// holds a particle system at a moment of its life and scrubs it when that moment changes.
#include <memory>
#include <vector>

#include "app/scenes/space/LivingParticleController.h"
#include "app/scenes/space/ParticleSystemTimeline.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "tests/app/runtime/RuntimeFixture.h"

namespace {

using engine::ParticleSystem;
using engine::Vector3;

// Checks particle helpers by comparing simulated particles with a known result. For the timeline,
// that result comes from a second system with the same settings and seed, simulated from zero to
// the same moment, so equal positions show that the timeline seeded, restarted and paused its
// target correctly. The affector tests move a parent object and read the vector that reaches the
// renderer's material. Components do their work during Step, so fields are set before it and
// results read after it.
class ParticleUtilities : public runtimetest::RuntimeFixture {
protected:
    // A fountain whose particles differ by seed: random speeds and lifetimes from a sphere.
    ParticleSystem* Fountain(const char* name, engine::SceneObject* parent = nullptr) {
        auto* ps = Make(name, parent)->AddComponent<ParticleSystem>();
        // The ranges make speed and lifetime depend on the random seed, so a wrong seed shows up
        // as different positions. No particle dies before 2 s.
        ps->main.startSpeed = engine::MinMaxCurve::Between(1.0f, 3.0f);
        ps->main.startLifetime = engine::MinMaxCurve::Between(2.0f, 6.0f);
        ps->emission.rateOverTime = 25.0f;
        ps->shape.shapeType = engine::ShapeType::Sphere;
        return ps;
    }
    static std::vector<Vector3> Positions(const ParticleSystem& ps) {
        std::vector<Vector3> out;
        for (const engine::Particle& p : ps.Particles()) out.push_back(p.position);
        return out;
    }
    // Where a fresh system of the same settings, seed 5, stands after simulating t seconds.
    std::vector<Vector3> Reference(float t) {
        ParticleSystem* ref = Fountain("Reference");
        // The seed has to be in place before Simulate, which draws the random values. The flags
        // include children and restart from zero.
        ref->SetRandomSeed(app::ParticleSystemTimeline::SEED);
        ref->Simulate(t, true, true);
        std::vector<Vector3> p = Positions(*ref);
        // The positions are already copied, so the helper system can go and does not linger in the
        // scene.
        engine::Object::Destroy(ref->GetSceneObject());
        return p;
    }
    static ::testing::AssertionResult Same(const std::vector<Vector3>& got, const std::vector<Vector3>& want) {
        // Comparing the sizes first keeps the index into want within range in the loop below.
        if (got.size() != want.size())
            return ::testing::AssertionFailure() << got.size() << " particles, want " << want.size();
        for (std::size_t i = 0; i < got.size(); ++i) {
            auto r = runtimetest::Near(got[i], want[i], 1e-5f);
            if (!r) return r << " (particle " << i << ")";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ParticleUtilities, TimelineHoldsTheSystemAtItsStartTimeWithSeedFive) {
    ParticleSystem* system = Fountain("Galaxy");
    ParticleSystem* child = Fountain("Dust", system->GetSceneObject());
    auto* timeline = Make("Timeline")->AddComponent<app::ParticleSystemTimeline>();
    timeline->target = system;
    timeline->StartTime = 1.5f;
    // The first step copies StartTime over this value, so 9 must not survive.
    timeline->particleTime = 9.0f;  // overwritten by the start time
    Step();

    EXPECT_EQ(timeline->particleTime, 1.5f);
    EXPECT_EQ(timeline->CurrentTimeValue(), 1.5f);
    EXPECT_TRUE(system->IsPaused());
    EXPECT_TRUE(child->IsPaused()) << "children are simulated too";
    EXPECT_EQ(system->RandomSeed(), 5u);
    EXPECT_NEAR(child->Time(), 1.5f, 1e-4f);
    const std::vector<Vector3> held = Positions(*system);
    // At 25 particles a second, 1.5 s emits about 37, and none has reached its shortest lifetime
    // of 2 s. The bound guards against a comparison of two empty lists passing.
    ASSERT_GT(held.size(), 20u);
    EXPECT_TRUE(Same(held, Reference(1.5f)));

    // Paused, it stays where it was frame after frame.
    Step(30);
    EXPECT_TRUE(Same(Positions(*system), held));
}

TEST_F(ParticleUtilities, TimelineScrubsWhenTheAnimatedTimeChangesAndOnlyThen) {
    ParticleSystem* system = Fountain("Galaxy");
    auto* timeline = Make("Timeline")->AddComponent<app::ParticleSystemTimeline>();
    timeline->target = system;
    Step();
    // StartTime is left alone here, so this also pins its default of 1 second.
    EXPECT_TRUE(Same(Positions(*system), Reference(1.0f)));

    // An animation clip drives the time through its channel; each new value re-simulates from the start.
    const int channel = timeline->AnimatedPropertyIndex("particleTime");
    // The current time is open to animation as channel 0; the start time is not, and an unknown
    // channel is reported as -1.
    ASSERT_EQ(channel, 0);
    EXPECT_EQ(timeline->AnimatedPropertyIndex("StartTime"), -1);
    // Going from 2.5 back to 0.5 cannot be done by simulating onward, so it proves the restart.
    // The loop ends on 4.0, the value the repeat check below relies on.
    for (float t : {2.5f, 0.5f, 4.0f}) {
        timeline->SetAnimatedProperty(channel, t);
        EXPECT_EQ(timeline->GetAnimatedProperty(channel), t);
        Step();
        EXPECT_EQ(timeline->CurrentTimeValue(), t);
        EXPECT_TRUE(Same(Positions(*system), Reference(t))) << "at " << t;
    }

    // The same time again does not simulate: a particle moved by hand stays moved.
    std::vector<engine::Particle> particles(system->Particles().begin(), system->Particles().end());
    // At a speed of at most 3, a particle travels no more than 12 units in 4 s, so a new
    // simulation could not put one here by chance.
    particles[0].position = {100, 100, 100};
    system->SetParticles(particles);
    timeline->SetAnimatedProperty(channel, 4.0f);
    Step(3);
    EXPECT_TRUE(runtimetest::Near(system->Particles()[0].position, {100, 100, 100}));
}

TEST_F(ParticleUtilities, TimelineWithoutTargetWarnsOnce) {
    Make("Timeline")->AddComponent<app::ParticleSystemTimeline>();
    Step(5);
    EXPECT_EQ(log.Count("ParticleSystemTimeline: no target particle system"), 1);
}

TEST_F(ParticleUtilities, LivingParticleControllerFeedsTheAffectorToItsOwnMaterial) {
    auto shared = std::make_shared<engine::Material>("Particles/Living");
    engine::SceneObject* cloud = Make("Cloud");
    cloud->AddComponent<ParticleSystem>();
    auto* renderer = cloud->AddComponent<engine::ParticleSystemRenderer>();
    renderer->SetSharedMaterial(shared);
    engine::SceneObject* holder = Make("Holder");
    holder->GetTransform().SetPosition({1, 0, 0});
    engine::SceneObject* comet = Make("Comet", holder);
    comet->GetTransform().SetLocalPosition({0, 2, 3});
    // The affector is a child of the holder, so its world position changes when the holder moves
    // although its local position stays (0, 2, 3).
    cloud->AddComponent<app::LivingParticleController>()->affector = comet;

    const struct {
        Vector3 holderAt;
        glm::vec4 want;
    } frames[] = {{{1, 0, 0}, {1, 2, 3, 0}}, {{-4, 1, 0.5f}, {-4, 3, 3.5f, 0}}, {{0, 0, 0}, {0, 2, 3, 0}}};
    for (const auto& f : frames) {
        holder->GetTransform().SetPosition(f.holderAt);
        Step();
        const glm::vec4 got = renderer->SharedMaterial()->GetVector("_Affector");
        EXPECT_EQ(got, f.want) << got.x << ", " << got.y << ", " << got.z << ", " << got.w;
    }
    EXPECT_NE(renderer->SharedMaterial(), shared) << "the renderer works on its own copy";
    EXPECT_FALSE(shared->HasProperty("_Affector"));
}

TEST_F(ParticleUtilities, LivingParticleControllerSaysWhatIsMissing) {
    // This object gets an affector and the next one a renderer, so each lacks one thing and the
    // two messages can be told apart. Three frames must still give one line apiece.
    Make("No renderer")->AddComponent<app::LivingParticleController>()->affector = Make("Comet");
    engine::SceneObject* cloud = Make("No affector");
    cloud->AddComponent<engine::ParticleSystemRenderer>();
    cloud->AddComponent<app::LivingParticleController>();
    Step(3);
    EXPECT_EQ(log.Count("LivingParticleController: the object has no particle renderer"), 1);
    EXPECT_EQ(log.Count("LivingParticleController: no affector"), 1);
}

}  // namespace
