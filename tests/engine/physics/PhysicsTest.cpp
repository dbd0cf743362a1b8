/*
 * Checks the physics world through components and the static Physics queries: integration, forces,
 * contacts, triggers, sleeping, raycasts and repeatability. A test first makes its own engine,
 * then objects through Sphere and Box, and advances time with frames that mostly equal one fixed
 * step. Forces, transform moves and contacts show their result after such frames, while the
 * queries can be asked at any point between them. ContactLog turns callbacks into strings, so
 * order and number can be compared as one list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

constexpr float STEP = 0.02f;  // one fixed step per frame

// The collider is added before the body. With body false the object stays a static collider that
// nothing moves.
SceneObject* Sphere(const std::string& name, Vector3 at, float radius = 0.5f, bool body = true) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetPosition(at);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    if (body) o->AddComponent<Rigidbody>();
    return o;
}

// Has no Rigidbody, so it is static ground or a wall until a test adds one.
SceneObject* Box(const std::string& name, Vector3 at, Vector3 size) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

// Returns null for an object without a body, so call it where one was added.
Rigidbody* BodyOf(SceneObject* o) { return o->GetComponent<Rigidbody>(); }

// Writes what the physics callbacks tell its object, as "Enter:Other".
class ContactLog : public Behaviour {
public:
    std::vector<std::string> lines;
    // A copy taken at the last enter, so the test can look at contacts and velocities after the
    // callback has returned.
    Collision lastCollision;
    void OnTriggerEnter(Collider* other) override { lines.push_back("TriggerEnter:" + other->Name()); }
    void OnTriggerExit(Collider* other) override { lines.push_back("TriggerExit:" + other->Name()); }
    void OnCollisionEnter(const Collision& c) override {
        lines.push_back("CollisionEnter:" + c.collider->Name());
        lastCollision = c;
    }
    void OnCollisionExit(const Collision& c) override { lines.push_back("CollisionExit:" + c.collider->Name()); }
};

TEST(Physics, DroppedSphereFallsAsTheFixedStepIntegrates) {
    testing_support::TestEngine t;
    // High up with nothing below, so the whole second is free fall.
    SceneObject* ball = Sphere("Ball", {0, 100, 0});
    t.Frames(50, STEP);  // 1 s of fixed steps
    const float g = 9.81f;
    // Each step adds g dt to the velocity, then moves by the new velocity (semi-implicit Euler), so
    // after n steps the fall is g dt^2 n (n + 1) / 2: 5.003 m, 2 % past the continuous 4.905 m.
    const float expectedFall = g * STEP * STEP * 50 * 51 / 2;
    const float fall = 100.0f - ball->GetTransform().Position().y;
    EXPECT_NEAR(fall, expectedFall, expectedFall * 0.01f);
    // The tolerance of 2.5 % leaves room for the 2 % by which the stepped fall exceeds the
    // continuous one; a fall further off than that fails.
    EXPECT_NEAR(fall, 0.5f * g, 0.5f * g * 0.025f);
    // 50 steps of 9.81 * 0.02 add up to 9.81 m/s.
    EXPECT_NEAR(BodyOf(ball)->Velocity().y, -g, g * 0.01f);
    EXPECT_FLOAT_EQ(BodyOf(ball)->Velocity().x, 0.0f);
}

TEST(Physics, ForceModesChangeVelocityByTheirRules) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity along z after one step, mass 2, vector (0, 0, 10)
    };
    const Case cases[] = {
        {ForceMode::Impulse, 5.0f},         // 10 / 2
        {ForceMode::VelocityChange, 10.0f}, // mass ignored
        {ForceMode::Force, 0.1f},           // 10 / 2 * 0.02
        {ForceMode::Acceleration, 0.2f},    // 10 * 0.02
    };
    // A new engine for a case, so no velocity or body carries over from the one before.
    for (const Case& c : cases) {
        testing_support::TestEngine t;
        SceneObject* o = Sphere("Ball", {0, 0, 0});
        Rigidbody* rb = BodyOf(o);
        // Not 1, since a mass of 1 would give Force and Acceleration, or Impulse and
        // VelocityChange, the same result.
        rb->SetMass(2.0f);
        rb->SetUseGravity(false);
        rb->AddForce({0, 0, 10}, c.mode);
        t.Frames(1, STEP);
        EXPECT_NEAR(rb->Velocity().z, c.expected, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(Physics, ExplosionForceFallsOffLinearlyWithDistance) {
    testing_support::TestEngine t;
    // Surfaces 1, 2, 3, 4 and 5 units from the blast, each along its own axis so they never touch;
    // radius 4: strengths 3/4, 1/2, 1/4, 0 and none.
    const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 5; ++i) {
        // The radius is 0.5, so a centre at 1.5 + i puts the nearest surface at 1 + i. The falloff
        // is measured to that surface: the first body gets 1 - 1/4 = 3/4.
        SceneObject* o = Sphere("B" + std::to_string(i), axes[i] * (1.5f + static_cast<float>(i)));
        BodyOf(o)->SetUseGravity(false);
        bodies.push_back(BodyOf(o));
    }
    for (Rigidbody* b : bodies) b->AddExplosionForce(100.0f, {0, 0, 0}, 4.0f);
    t.Frames(1, STEP);
    // 100 * 0.02 = 2 m/s at full strength, so the first body should reach 1.5 and the third 0.5.
    const float full = 100.0f * STEP;  // mass 1, one step of force
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        const Vector3 v = bodies[static_cast<std::size_t>(i)]->Velocity();
        // The part of the velocity along the body's own axis; the next check takes what remains
        // across it, which must be zero.
        EXPECT_NEAR(glm::dot(v, axes[i]), full * expected[i], 1e-3f) << i;
        EXPECT_NEAR(glm::length(v - axes[i] * glm::dot(v, axes[i])), 0.0f, 1e-4f) << i;  // straight out
    }
}

TEST(Physics, ExplosionUpwardsModifierLifts) {
    testing_support::TestEngine t;
    SceneObject* o = Sphere("B", {2, 0, 0});
    BodyOf(o)->SetUseGravity(false);
    // A radius of 0 does not limit the reach here: the body 2 units away is still pushed. The last
    // argument lifts it although blast and body are at the same height, so the velocity has an
    // upward and an outward part.
    BodyOf(o)->AddExplosionForce(100.0f, {0, 0, 0}, 0.0f, 1.0f);
    t.Frames(1, STEP);
    EXPECT_GT(BodyOf(o)->Velocity().y, 0.1f);
    EXPECT_GT(BodyOf(o)->Velocity().x, 0.1f);
}

// Moves a kinematic sphere into and out of a static trigger box by setting its position. Both
// objects must be told, the zone too, although it has no body.
TEST(Physics, TriggerReportsEnterAndExitWithTheOtherCollider) {
    testing_support::TestEngine t;
    SceneObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    SceneObject* mover = Sphere("Mover", {-5, 0, 0});
    // Keeps gravity and contacts from moving the sphere, so it is where the test puts it.
    BodyOf(mover)->SetIsKinematic(true);
    auto* moverLog = mover->AddComponent<ContactLog>();

    t.Frames(2, STEP);
    EXPECT_TRUE(zoneLog->lines.empty());
    mover->GetTransform().SetPosition({0, 0, 0});
    // Two frames inside, so an enter reported again on the second one would show up in the lists.
    t.Frames(2, STEP);
    mover->GetTransform().SetPosition({5, 0, 0});
    t.Frames(2, STEP);
    // Whole lists are compared: a missing, repeated or swapped event fails.
    EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"TriggerEnter:Mover", "TriggerExit:Mover"}));
    EXPECT_EQ(moverLog->lines, (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}));
}

TEST(Physics, MovedStaticColliderFollowsItsTransform) {
    testing_support::TestEngine t;
    SceneObject* wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    // Asked before any frame has run: a new collider can be hit at once.
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, -10), Vector3(0, 0, 1), hit));
    wall->GetTransform().SetPosition({0, 5, 0});
    // The frame carries the new transform into the physics world, after which the old place must
    // be empty and the new one hit.
    t.Frames(1, STEP);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -10), Vector3(0, 0, 1), hit));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, -10), Vector3(0, 0, 1), hit));
    // From z = -10 to the near face at -0.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
}

TEST(Physics, KinematicBodyMovedByItsTransformPushesADynamicOne) {
    testing_support::TestEngine t;
    SceneObject* pusher = Box("Pusher", {-2, 0, 0}, {1, 1, 1});
    // Kinematic, so the crate cannot push it back and it ends exactly where the moves add up to:
    // -2 + 100 * 0.04 = 2.
    pusher->AddComponent<Rigidbody>()->SetIsKinematic(true);
    SceneObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
    // There is no floor, so gravity would drop the crate out of the pusher's way.
    crate->AddComponent<Rigidbody>()->SetUseGravity(false);
    for (int i = 0; i < 100; ++i) {
        pusher->GetTransform().Translate({0.04f, 0, 0}, Space::World);  // 2 units per second
        t.Frames(1, STEP);
    }
    // The pusher stopped at x = 2; the crate went ahead of it, at least a box length away.
    EXPECT_NEAR(pusher->GetTransform().Position().x, 2.0f, 1e-3f);
    // Two boxes of length 1 that touch have centres 1 apart, so the crate should be at 3 or
    // beyond; 2.9 allows a small overlap.
    EXPECT_GT(crate->GetTransform().Position().x, 2.9f);
    // The crate must have taken on speed from the push, not just have been shifted out of the
    // overlap.
    EXPECT_GT(BodyOf(crate)->Velocity().x, 1.0f);
}

TEST(Physics, RestingBodiesGoToSleepAndForcesWakeThem) {
    testing_support::TestEngine t;
    // One unit thick around y = -0.5, so the top is at y = 0 and a sphere of radius 0.5 rests with
    // its centre at 0.5.
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* ball = Sphere("Ball", {0, 1, 0});
    t.Frames(25, STEP);
    EXPECT_FALSE(BodyOf(ball)->IsSleeping());  // still falling
    t.Frames(200, STEP);
    EXPECT_TRUE(BodyOf(ball)->IsSleeping());
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
    // Wakes the body in the call itself, as no frame runs before the next check. Sleep below takes
    // effect in the same way.
    BodyOf(ball)->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_FALSE(BodyOf(ball)->IsSleeping());
    BodyOf(ball)->Sleep();
    EXPECT_TRUE(BodyOf(ball)->IsSleeping());
}

TEST(Physics, CollisionReachesBothObjectsWithContactAndRelativeVelocity) {
    testing_support::TestEngine t;
    SceneObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* groundLog = ground->AddComponent<ContactLog>();
    // The bottom of the sphere starts 1.5 above the ground, which sets the impact speed: sqrt(2 *
    // 9.81 * 1.5) is about 5.4.
    SceneObject* ball = Sphere("Ball", {0, 2, 0});
    auto* ballLog = ball->AddComponent<ContactLog>();
    t.Frames(60, STEP);
    ASSERT_FALSE(ballLog->lines.empty());
    EXPECT_EQ(ballLog->lines.front(), "CollisionEnter:Ground");
    EXPECT_EQ(groundLog->lines.front(), "CollisionEnter:Ball");
    const Collision& c = ballLog->lastCollision;
    ASSERT_GT(c.contactCount, 0);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    // The collision names the other side's body, and the ground has none.
    EXPECT_EQ(c.rigidbody, nullptr);
    // Falling 1.5 m: about 5.4 m/s downwards, the ground's velocity minus the ball's points up.
    EXPECT_GT(c.relativeVelocity.y, 4.5f);
    // The ground sees the same impact from its side: the ball's velocity minus its own points
    // down, and the normal is turned round as well.
    EXPECT_LT(groundLog->lastCollision.relativeVelocity.y, -4.5f);
    EXPECT_NEAR(groundLog->lastCollision.GetContact(0).normal.y, -1.0f, 1e-3f);
}

TEST(Physics, RaycastsSeeLayersTriggersAndEveryHit) {
    testing_support::TestEngine t;
    // The three boxes have their near faces at z = 1.5, 3.5 and 5.5 on the ray; the distances
    // below follow from that.
    Box("Near", {0, 0, 2}, {1, 1, 1});
    SceneObject* trigger = Box("Trigger", {0, 0, 4}, {1, 1, 1});
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    SceneObject* far = Box("Far", {0, 0, 6}, {1, 1, 1});
    // Layer 8 is selected by the mask 1 << 8. The other two boxes do not match that mask.
    far->layer = 8;
    const Ray ray{{0, 0, 0}, {0, 0, 1}};

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->Name(), "Near");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // The range of 1.4 ends before the face at 1.5.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 1.4f));

    std::array<RaycastHit, 8> hits;
    // Reads the shared hits array, which the query passed as the argument has filled by the time
    // the lambda runs. Entries past the returned count may be left from an earlier query, so the
    // loop stops at n.
    auto names = [&](int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(hits[static_cast<std::size_t>(i)].collider->Name());
        return out;
    };
    EXPECT_EQ(names(Physics::RaycastNonAlloc(ray, hits)), (std::vector<std::string>{"Near", "Trigger", "Far"}));
    EXPECT_EQ(names(Physics::RaycastNonAlloc(ray, hits, 100.0f, Physics::ALL_LAYERS, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Near", "Far"}));
    EXPECT_EQ(names(Physics::RaycastNonAlloc(ray, hits, 100.0f, 1 << 8)), (std::vector<std::string>{"Far"}));
    // Changes the default that queries use when they name no trigger handling of their own, so the
    // queries from here on skip the trigger box.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(names(Physics::RaycastNonAlloc(ray, hits)), (std::vector<std::string>{"Near", "Far"}));
    // The trigger box is skipped and Far starts at 5.5, past the range of 5, so Near alone is
    // left.
    EXPECT_EQ(Physics::RaycastAll(ray, 5.0f).size(), 1u);
}

TEST(Physics, RaycastHitsTheBodyColliderAndReportsItsRigidbody) {
    testing_support::TestEngine t;
    SceneObject* capsule = SceneObject::Create("Capsule");
    capsule->GetTransform().SetPosition({0, 0, 5});
    capsule->AddComponent<CapsuleCollider>();
    capsule->AddComponent<Rigidbody>()->SetUseGravity(false);
    RaycastHit hit;
    // The capsule is hit at height 0.9 and missed at 1.1, which places its top between the two.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0.9f, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.rigidbody, BodyOf(capsule));
    // Compared by address: the hit refers to the object's own transform, not to a copy.
    EXPECT_EQ(hit.transform, &capsule->GetTransform());
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 1.1f, 0), Vector3(0, 0, 1), hit));
}

TEST(Physics, OverlapSphereFindsTouchingColliders) {
    testing_support::TestEngine t;
    Sphere("A", {0, 0, 0}, 0.5f, false);
    // Its surface starts at 1.4 - 0.5 = 0.9, inside the query radius of 1 although its centre is
    // outside. C starts at 2.5 and stays out. A has no body and B has one, so both kinds are
    // found.
    Sphere("B", {1.4f, 0, 0}, 0.5f);
    Sphere("C", {3, 0, 0}, 0.5f, false);
    std::array<Collider*, 8> found{};
    const int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, found);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(found[static_cast<std::size_t>(i)]->Name());
    // The order is the colliders' ids', which earlier objects of the process may have had; not the
    // order they were made in.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
}

TEST(Physics, ColliderScaledWithItsObjectAndCentredOffItsOrigin) {
    testing_support::TestEngine t;
    SceneObject* box = Box("Box", {0, 0, 0}, {1, 1, 1});
    // The centre is in the object's own space, so the scale of 2 moves it as well: 2 * 2 = 4 up in
    // the world.
    box->GetComponent<BoxCollider>()->SetCenter({0, 2, 0});
    box->GetTransform().SetLocalScale({2, 2, 2});
    t.Frames(1, STEP);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 4, -10), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);  // the scaled box spans z -1..1 around (0, 4, 0)
    // The box spans y 3 to 5, so nothing remains at the object's origin.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -10), Vector3(0, 0, 1), hit));
}

TEST(Physics, DisabledColliderLeavesTheWorld) {
    testing_support::TestEngine t;
    SceneObject* box = Box("Box", {0, 0, 2}, {1, 1, 1});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    // Takes effect without a frame.
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    // Enabled again first, so the next miss is due to the inactive object alone.
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    box->SetActive(true);
    Object::Destroy(box);
    // The frame lets the destruction take place before the ray is cast. The object was active
    // again, so the miss comes from its removal.
    t.Frames(1, STEP);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
}

TEST(Physics, FrozenAxesStayPut) {
    testing_support::TestEngine t;
    SceneObject* o = Sphere("Ball", {0, 0, 0});
    // The flags combine with |: height and all rotation are locked, x and z stay free.
    BodyOf(o)->SetConstraints(FREEZE_POSITION_Y | FREEZE_ROTATION);
    // The y part and gravity both act on the locked axis and must have no effect, while x moves
    // freely: 1 * 10 * 0.02 = 0.2.
    BodyOf(o)->AddForce({1, 1, 0}, ForceMode::VelocityChange);
    BodyOf(o)->AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    t.Frames(10, STEP);
    EXPECT_FLOAT_EQ(o->GetTransform().Position().y, 0.0f);
    EXPECT_NEAR(o->GetTransform().Position().x, 0.2f, 1e-4f);
    EXPECT_EQ(BodyOf(o)->AngularVelocity(), Vector3(0.0f));
}

// A small pile: boxes dropped onto each other and the ground, tumbling.
std::vector<Vector3> RunPile() {
    // Local to the function, so the second run starts with a new engine and not with what the
    // first left behind.
    testing_support::TestEngine t;
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 12; ++i) {
        // The small sideways offsets and the turns below make the boxes land off centre and
        // tumble. The last one, i = 11, starts at y = 1 + 12.1 = 13.1.
        SceneObject* b = Box("B" + std::to_string(i), {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2)}, {1, 1, 1});
        b->GetTransform().SetEulerAngles({10.0f * static_cast<float>(i), 25.0f * static_cast<float>(i), 0});
        b->AddComponent<Rigidbody>();
        boxes.push_back(b);
    }
    // Three seconds in frames of 1/60, shorter than the fixed step of 0.02, so the steps fall
    // unevenly over the frames and that must repeat as well.
    t.Frames(180, 1.0f / 60.0f);
    std::vector<Vector3> out;
    for (SceneObject* b : boxes) out.push_back(b->GetTransform().Position());
    return out;
}

// Runs the same pile twice in one process and compares the bytes of the positions, so a difference
// in the last bit fails.
TEST(Physics, SameRunGivesTheSamePositionsBitForBit) {
    const std::vector<Vector3> first = RunPile();
    const std::vector<Vector3> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(Vector3)), 0) << i;
    }
    // The top box started at 13.1. Without this check a pile that never moved would also be equal
    // in both runs.
    EXPECT_LT(first.back().y, 12.0f);  // the pile did fall
}

}  // namespace
