/*
 * Checks particle emission, lifetimes, modules, simulation spaces and sub-emitters by stepping a
 * test engine through fixed frames of 1/60 s and reading the particles back. A test first makes
 * its own engine, then its systems through Quiet, which gives a system no emission of its own, so
 * the counts follow from what the test switches on. Results come back through ParticleCount,
 * through GetParticles, which fills a buffer of the caller, or through Particles for a direct
 * look.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// With this step a frame count converts straight to time: 30 frames are 0.5 s, 60 are 1 s.
constexpr float FRAME = 1.0f / 60.0f;

// A system that only emits what a test asks for: no rate, long lives, speed 0.
ParticleSystem* Quiet(const char* name = "PS", SceneObject* parent = nullptr) {
    // The shape module is left as it comes, so tests that depend on birth positions or directions
    // set it themselves.
    SceneObject* o = SceneObject::Create(name, parent);
    auto* ps = o->AddComponent<ParticleSystem>();
    // Far longer than the time the tests run, so a count falls only where a test shortens the life
    // or removes particles.
    ps->main.startLifetime = 100.0f;
    ps->main.startSpeed = 0.0f;
    ps->emission.rateOverTime = 0.0f;
    return ps;
}

// 30 a second gives 30 after 60 frames and 45 after 90. The second check shows that the emission
// carries on evenly and does not start over.
TEST(ParticleSystem, RateOverTimeEmitsItsCountOverAFixedClock) {
    testing_support::TestEngine t;
    ParticleSystem* ps = Quiet();
    ps->emission.rateOverTime = 30.0f;
    t.Frames(60, FRAME);
    EXPECT_EQ(ps->ParticleCount(), 30);
    t.Frames(30, FRAME);
    EXPECT_EQ(ps->ParticleCount(), 45);
}

TEST(ParticleSystem, BurstsFireAtTheirTimesAndRepeatPerCycle) {
    testing_support::TestEngine t;
    ParticleSystem* ps = Quiet();
    // The cycle wraps at 1 s, which the last check needs.
    ps->main.duration = 1.0f;
    Burst first;
    first.time = 0.0f;
    first.count = 10.0f;
    Burst repeated;
    repeated.time = 0.5f;
    repeated.count = 3.0f;
    // Two firings 0.25 s apart from 0.5 s on, so at 0.5 and 0.75.
    repeated.cycles = 2;
    repeated.repeatInterval = 0.25f;
    ps->emission.bursts = {first, repeated};
    t.Frames(1, FRAME);
    EXPECT_EQ(ps->ParticleCount(), 10);  // the burst at 0 fires on the first frame
    t.Frames(29, FRAME);                 // t = 0.5
    EXPECT_EQ(ps->ParticleCount(), 13);
    // 50 frames, t = 0.83: the second firing has added 3, so 13 + 3 = 16.
    t.Frames(20, FRAME);                 // past 0.75
    EXPECT_EQ(ps->ParticleCount(), 16);
    // 65 frames, t = 1.08: the cycle restarted at 1 s and added 10, giving 26. The repeated burst
    // is not due again before 1.5.
    t.Frames(15, FRAME);                 // the next cycle begins with the first burst again
    EXPECT_EQ(ps->ParticleCount(), 26);
}

// The rate asks for 50 particles in the 0.5 s of emission but 5 may live at once. At frame 20,
// 0.33 s, the cap is full and none has died. The first die after 0.5 s, when emission has ended
// and nothing replaces them, so by frame 80 the system is empty and no longer alive.
TEST(ParticleSystem, NonLoopingSystemDiesOutAndMaxParticlesCaps) {
    testing_support::TestEngine t;
    ParticleSystem* ps = Quiet();
    ps->main.looping = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 0.5f;
    ps->main.maxParticles = 5;
    ps->emission.rateOverTime = 100.0f;
    t.Frames(20, FRAME);
    EXPECT_EQ(ps->ParticleCount(), 5);
    EXPECT_TRUE(ps->IsAlive());
    t.Frames(60, FRAME);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, IsAliveWithChildrenSeesAChildStillGoing) {
    testing_support::TestEngine t;
    ParticleSystem* parent = Quiet("Parent");
    ParticleSystem* child = Quiet("Child", parent->GetSceneObject());
    // Stops and clears the parent alone; the false leaves the child as it is.
    parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    // Emit works with a rate of 0 and gives the child the particles that keep the tree alive.
    child->Emit(3);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    // Clear removes the child's particles and Stop ends playback, both through the whole tree, so
    // nothing is left to count as alive.
    parent->Clear(true);
    parent->Stop(true);
    EXPECT_FALSE(parent->IsAlive(true));
}

// Turns on several random inputs at once (speed, size, sphere shape, noise) and requires two runs
// from one seed to agree exactly.
TEST(ParticleSystem, SimulateWithRestartRepeatsTheSameParticlesForOneSeed) {
    testing_support::TestEngine t;
    ParticleSystem* ps = Quiet();
    ps->main.startSpeed = MinMaxCurve::Between(1.0f, 4.0f);
    ps->main.startSize = MinMaxCurve::Between(0.1f, 0.5f);
    ps->shape.shapeType = ShapeType::Sphere;
    ps->emission.rateOverTime = 50.0f;
    ps->noise.enabled = true;
    ps->main.gravityModifier = 0.5f;
    ps->SetRandomSeed(5);

    // 50 a second for 1.5 s is about 75 particles, so 200 slots hold them all and the check for
    // more than 50 below has room.
    std::array<Particle, 200> a{}, b{};
    ps->Simulate(1.5f);
    const int na = ps->GetParticles(a);
    t.Frames(10, FRAME);  // a paused system does not move on
    EXPECT_EQ(ps->ParticleCount(), na);
    // Starts again from zero rather than going on. Continuing would leave 3 s of emission and
    // about twice the count.
    ps->Simulate(1.5f);
    const int nb = ps->GetParticles(b);
    ASSERT_EQ(na, nb);
    ASSERT_GT(na, 50);
    for (std::size_t i = 0; i < static_cast<std::size_t>(na); ++i) {
        // Compared by bytes, which is stricter than ==, where 0 and -0 count as equal.
        EXPECT_EQ(std::memcmp(&a[i].position, &b[i].position, sizeof(Vector3)), 0) << i;
        EXPECT_EQ(a[i].startSize, b[i].startSize);
    }
    // Another seed must give another result; otherwise the equality above could come from values
    // that are not random at all.
    ps->SetRandomSeed(6);
    ps->Simulate(1.5f);
    std::array<Particle, 200> c{};
    ps->GetParticles(c);
    EXPECT_NE(c[0].position, a[0].position);
}

// Edits a copy of the particles and writes it back; the system changes at SetParticles, not when
// the buffer does.
TEST(ParticleSystem, GetAndSetParticlesRoundTrip) {
    testing_support::TestEngine t;
    ParticleSystem* ps = Quiet();
    ps->Emit(4);
    std::array<Particle, 8> buffer{};
    ASSERT_EQ(ps->GetParticles(buffer), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        buffer[i].position = Vector3(static_cast<float>(i), 2, 3);
        buffer[i].velocity = Vector3(0, 1, 0);
        buffer[i].startColor = Color32(10, 20, 30, 255);
        buffer[i].remainingLifetime = 7.0f;
    }
    // The count of 3 replaces the four live particles with the first three of the buffer, so one
    // disappears.
    ps->SetParticles(buffer, 3);
    std::array<Particle, 8> back{};
    ASSERT_EQ(ps->GetParticles(back), 3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].position, buffer[i].position);
        EXPECT_EQ(back[i].startColor, Color32(10, 20, 30, 255));
        // Exact comparison is right here, as no frame has run since the values were set.
        EXPECT_EQ(back[i].remainingLifetime, 7.0f);
    }
    std::array<Particle, 2> small{};
    EXPECT_EQ(ps->GetParticles(small), 2);  // never past the caller's buffer
    // A set start colour shows as the current colour from the next step on.
    t.Frames(1, FRAME);
    // Only startColor was written above, so the colour read now was worked out by the step. The
    // same step moved y by the velocity of 1 times 1/60.
    ps->GetParticles(back);
    EXPECT_EQ(back[0].color, Color32(10, 20, 30, 255));
    EXPECT_NEAR(back[0].position.y, 2.0f + FRAME, 1e-5f);
}

// One particle with a 1 s life is read at half of it, where the modules have values that are easy
// to work out.
TEST(ParticleSystem, OverLifetimeModulesShapeColourSizeAndSpeed) {
    testing_support::TestEngine t;
    ParticleSystem* ps = Quiet();
    ps->main.startLifetime = 1.0f;
    ps->main.startSpeed = 10.0f;
    ps->shape.shapeType = ShapeType::Box;  // straight along +z
    ps->colorOverLifetime.enabled = true;
    // Red to blue: halfway both channels are 0.5 * 255, about 128.
    ps->colorOverLifetime.color = MinMaxGradient::Of(Gradient({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}}, {}));
    ps->sizeOverLifetime.enabled = true;
    // Falls from 1 to 0 over the life, so the size is 0.5 at half.
    ps->sizeOverLifetime.size = MinMaxCurve::Of(AnimationCurve::Linear(0, 1, 1, 0));
    ps->limitVelocityOverLifetime.enabled = true;
    // Well below the start speed of 10, so the length of 2 checked at the end can come from the
    // limit alone.
    ps->limitVelocityOverLifetime.limit = 2.0f;
    ps->Emit(1);
    t.Frames(30, FRAME);  // half its life
    std::array<Particle, 1> p{};
    ASSERT_EQ(ps->GetParticles(p), 1);
    EXPECT_NEAR(p[0].size, 0.5f, 0.02f);
    EXPECT_NEAR(static_cast<int>(p[0].color.r), 128, 4);
    EXPECT_NEAR(static_cast<int>(p[0].color.b), 128, 4);
    EXPECT_NEAR(glm::length(p[0].velocity), 2.0f, 1e-4f);
}

TEST(ParticleSystem, WorldSpaceParticlesStayWhenTheEmitterMoves) {
    testing_support::TestEngine t;
    ParticleSystem* local = Quiet("Local");
    ParticleSystem* world = Quiet("World");
    world->main.simulationSpace = SimulationSpace::World;
    local->shape.enabled = world->shape.enabled = false;  // born at the emitter's origin
    // Both are born at the origin before the emitters move, so the later difference is due to the
    // simulation space.
    local->Emit(1);
    world->Emit(1);
    local->GetTransform().SetPosition({5, 0, 0});
    world->GetTransform().SetPosition({5, 0, 0});
    t.Frames(1, FRAME);
    // Local particles are stored relative to the emitter and need its matrix to give a world
    // position, 0 + 5. World particles below are read as they are.
    EXPECT_NEAR(local->SimulationToWorld().MultiplyPoint3x4(local->Particles()[0].position).x, 5.0f, 1e-4f);
    EXPECT_NEAR(world->Particles()[0].position.x, 0.0f, 1e-4f);
}

TEST(ParticleSystem, ReactivatedObjectPlaysAgainFromAClearStart) {
    testing_support::TestEngine t;
    ParticleSystem* ps = Quiet();
    Burst b;
    b.count = 5.0f;
    ps->emission.bursts = {b};
    t.Frames(2, FRAME);
    EXPECT_EQ(ps->ParticleCount(), 5);
    // Deactivating clears at once, without a frame in between.
    ps->GetSceneObject()->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->GetSceneObject()->SetActive(true);
    // The burst at time 0 fires again, so the clock went back to the start too. 5 and not 10 shows
    // that the old particles did not return.
    t.Frames(1, FRAME);
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST(ParticleSystem, DeathSubEmitterEmitsWhereAParticleDies) {
    testing_support::TestEngine t;
    ParticleSystem* ps = Quiet("Rocket");
    // Six frames of life, so the ten frames below cover the death.
    ps->main.startLifetime = 0.1f;
    ps->main.simulationSpace = SimulationSpace::World;
    ps->shape.enabled = false;
    ParticleSystem* sparks = Quiet("Sparks", ps->GetSceneObject());
    sparks->main.simulationSpace = SimulationSpace::World;
    sparks->shape.enabled = false;
    ps->subEmitters.enabled = true;
    // Seven particles in sparks for a death in the rocket system.
    ps->subEmitters.emitters = {SubEmitter{sparks, SubEmitterType::Death, 7}};
    // Moved before Emit, so the particle is born at (1, 2, 3) and, with speed 0, dies there.
    ps->GetTransform().SetPosition({1, 2, 3});
    ps->Emit(1);
    t.Frames(10, FRAME);
    EXPECT_EQ(ps->ParticleCount(), 0);
    // Fatal, because the next line reads the first spark.
    ASSERT_EQ(sparks->ParticleCount(), 7);
    EXPECT_NEAR(sparks->Particles()[0].position.y, 2.0f, 1e-4f);
}

}  // namespace
