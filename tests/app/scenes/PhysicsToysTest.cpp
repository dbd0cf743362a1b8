// The physics toys, stepped one physics step a frame (frames and steps of 1/64 s, exact in binary, so
// times add up to their thresholds exactly): forces against the velocity change they give a body of
// mass 1 in a step, spawners against their counts and limits.
#include <memory>
#include <set>

#include "app/scenes/motions/FairyMeteorAddForceDemo.h"
#include "app/scenes/characters/Mingie.h"
#include "app/scenes/motions/Nucleon.h"
#include "app/scenes/motions/NucleonSpawner.h"
#include "app/scenes/motions/SlowmoToggler.h"
#include "app/scenes/motions/SphereSpawner.h"
#include "app/scenes/motions/Test.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/app/runtime/RuntimeFixture.h"

namespace {

using engine::Vector3;
using runtimetest::Near;

constexpr float STEP = 1.0f / 64.0f;

class PhysicsToys : public runtimetest::RuntimeFixture {
protected:
    PhysicsToys() { engine::Time::SetFixedDeltaTime(STEP); }
    void Steps(int n = 1) { eng->StepFrames(n, STEP); }
    engine::Rigidbody* Body(engine::SceneObject* o, bool gravity = false) {
        o->AddComponent<engine::SphereCollider>();
        auto* b = o->AddComponent<engine::Rigidbody>();
        b->SetUseGravity(gravity);
        return b;
    }
    // A template (detached, as content loads them) of a small ball with a body.
    static std::shared_ptr<engine::SceneObject> BallTemplate() {
        auto t = std::make_shared<engine::SceneObject>("Ball");
        t->AddComponent<engine::SphereCollider>();
        t->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        return t;
    }
    int CountNamed(const char* name) {
        int n = 0;
        for (const auto& line : eng->Scenes().GetActiveScene()->Roots())
            if (line->name == name && !line->IsDestroyPending()) ++n;
        return n;
    }
};

TEST_F(PhysicsToys, ForcesGiveTheVelocityWorkedOutByHand) {
    // A nucleon 2 units out along x from its nucleus, pulled with 3 per unit: force -6, so -6/64 in a step.
    engine::SceneObject* nucleus = Make("Nucleus");
    nucleus->GetTransform().SetPosition({5, 0, 0});
    engine::SceneObject* n = Make("Nucleon", nucleus);
    n->GetTransform().SetLocalPosition({2, 0, 0});
    engine::Rigidbody* nb = Body(n);
    n->AddComponent<app::Nucleon>()->attractionForce = 3;
    // A meteor thrown once with (0, 1, 2) x 64: (0, 1, 2) after the first step, nothing more after.
    engine::SceneObject* meteor = Make("Meteor");
    meteor->GetTransform().SetPosition({-20, 0, 0});
    engine::Rigidbody* mb = Body(meteor);
    auto* throwOnce = meteor->AddComponent<app::FairyMeteorAddForceDemo>();
    throwOnce->strength = 64;
    throwOnce->direction = {0, 1, 2};

    Steps();
    EXPECT_TRUE(Near(nb->Velocity(), {-6.0f / 64, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(mb->Velocity(), {0, 1, 2}, 1e-4f));
    Steps(10);
    EXPECT_TRUE(Near(mb->Velocity(), {0, 1, 2}, 1e-4f)) << "the meteor is thrown once";
    EXPECT_LT(nb->GetTransform().LocalPosition().x, 2.0f) << "the nucleon falls in";
}

TEST_F(PhysicsToys, MingieThrowsUpwardWithinItsRanges) {
    engine::Random::InitState(7);
    std::set<float> ups;
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject* o = Make("Drop");
        engine::Rigidbody* b = Body(o);
        auto* m = o->AddComponent<app::Mingie>();
        (void)m;  // thrown with the defaults, up 1 and side 0.1, when it woke
        Steps();
        const Vector3 v = b->Velocity();
        EXPECT_GE(v.y, 0.5f - 1e-4f);
        EXPECT_LE(v.y, 1.0f + 1e-4f);
        EXPECT_LE(std::abs(v.x), 0.1f + 1e-4f);
        EXPECT_LE(std::abs(v.z), 0.1f + 1e-4f);
        ups.insert(v.y);
    }
    EXPECT_GT(ups.size(), 10u) << "each drop its own throw";
}

TEST_F(PhysicsToys, SpawnersAddOnTimeAndKeepTheirLimit) {
    // A nucleus every 5/64 s: one nucleon each fifth step, at the spawn distance from the centre.
    engine::SceneObject* nucleus = Make("Nucleus");
    nucleus->GetTransform().SetPosition({0, 10, 0});
    auto* spawner = nucleus->AddComponent<app::NucleonSpawner>();
    spawner->timeBetweenSpawns = 5.0f / 64;
    spawner->spawnDistance = 4;
    spawner->nucleonTemplates = {BallTemplate()};
    Steps(4);
    EXPECT_EQ(nucleus->GetTransform().ChildCount(), 0);
    Steps();
    ASSERT_EQ(nucleus->GetTransform().ChildCount(), 1);
    EXPECT_NEAR(glm::length(nucleus->GetTransform().GetChild(0)->LocalPosition()), 4.0f, 1e-4f);
    Steps(5);
    EXPECT_EQ(nucleus->GetTransform().ChildCount(), 2);
    EXPECT_NEAR(spawner->TimeSinceLastSpawn(), 0.0f, 1e-4f);

    // With no wait between spawns it adds one every step, and past its limit the oldest make way.
    spawner->timeBetweenSpawns = 0;
    Steps(app::NucleonSpawner::MAX_NUCLEONS + 30);
    EXPECT_EQ(nucleus->GetTransform().ChildCount(), app::NucleonSpawner::MAX_NUCLEONS);

    // The fountain: a copy each physics step at the spawner, unrotated, up to its limit.
    engine::SceneObject* fountain = Make("Fountain");
    fountain->GetTransform().SetPosition({30, 0, 0});
    fountain->GetTransform().SetRotation(engine::Quat::Euler(0, 45, 0));
    fountain->AddComponent<app::SphereSpawner>()->MingieTemplate = BallTemplate();
    Steps(3);
    EXPECT_EQ(CountNamed("Ball"), 3);
    Steps(app::SphereSpawner::MAX_ALIVE + 20);
    EXPECT_EQ(CountNamed("Ball"), app::SphereSpawner::MAX_ALIVE);
}

TEST_F(PhysicsToys, SpaceDropsATestObjectForFiveSeconds) {
    auto* t = Make("Tester")->AddComponent<app::Test>();
    t->testObject = BallTemplate();
    Steps();
    input.TapKey(engine::KeyCode::Space);
    Steps();
    ASSERT_EQ(CountNamed("Ball"), 1);
    engine::SceneObject* ball = nullptr;
    for (const auto& r : eng->Scenes().GetActiveScene()->Roots())
        if (r->name == "Ball") ball = r.get();
    const Vector3 p = ball->GetTransform().Position();
    EXPECT_EQ(p, glm::round(p)) << "whole-unit places";
    EXPECT_GE(p.x, -20.0f);
    EXPECT_LE(p.x, 19.0f);
    EXPECT_GE(p.y, -15.0f);
    EXPECT_LE(p.y, 14.0f);
    EXPECT_GE(p.z, 0.0f);
    EXPECT_LE(p.z, 29.0f);
    Steps(318);  // 5 s less a frame since the drop
    EXPECT_EQ(CountNamed("Ball"), 1);
    Steps(2);
    EXPECT_EQ(CountNamed("Ball"), 0);
}

TEST_F(PhysicsToys, SlowmoTogglerSetsAQuarterSpeed) {
    auto* s = Make("Slowmo")->AddComponent<app::SlowmoToggler>();
    s->Slowmo(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.25f);
    s->SlowmoText("false");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    s->SlowmoText("true");
    EXPECT_EQ(engine::Time::TimeScale(), 0.25f);
    s->SlowmoText("fast");
    EXPECT_EQ(engine::Time::TimeScale(), 0.25f);
    EXPECT_TRUE(log.Contains("SlowmoToggler: Slowmo takes \"true\" or \"false\", not \"fast\""));
}

}  // namespace
