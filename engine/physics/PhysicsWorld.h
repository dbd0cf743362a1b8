#pragma once
#include <memory>
#include <span>

#include "engine/core/Object.h"
#include "engine/core/PhysicsStepper.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btIDebugDraw;

namespace engine {

class Collider;
class PhysicsBodies;
class PhysicsContacts;
class PhysicsQueries;
class Rigidbody;

// Whether a query sees trigger colliders: as Physics::QueriesHitTriggers says, always, or never.
enum class QueryTriggerInteraction { UseGlobal, Collide, Ignore };

// The running engine's Bullet world. Colliders and rigid bodies join and leave it as they are enabled
// and disabled. Each physics step (frame step 1, after FixedUpdate): transforms that moved are given
// to the world, the world steps once by the fixed step, dynamic bodies move their transforms, and the
// contacts of the step are compared with the step before; DeliverEvents then calls the enter, stay and
// exit callbacks on both objects' components, in a fixed order (so one seed and one frame sequence
// give the same run bit for bit). While editor lines are on (Gizmos), every collider is drawn as a
// wireframe each rendered frame. Main thread only.
//
// The world steps; what is in it (PhysicsBodies), the events of a step (PhysicsContacts) and the
// queries (PhysicsQueries) are parts of their own.
class PhysicsWorld : public PhysicsStepper {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, made on first use; null without an engine.
    static PhysicsWorld* Get();
    // The running engine's world if it has one (nothing is made).
    static PhysicsWorld* Find();

    void Simulate(float dt) override;
    void DeliverEvents() override;
    // Gives the world every transform that moved since the last step (each step does it first).
    void SyncTransforms();

    Vector3 Gravity() const { return gravity; }
    void SetGravity(const Vector3& g);
    bool QueriesHitTriggers() const { return queriesHitTriggers; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers = on; }

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    // Every hit along the ray, nearest first, into out (as many as fit); returns how many.
    int RaycastAll(const Ray& ray, std::span<RaycastHit> out, float maxDistance, int layerMask,
                   QueryTriggerInteraction triggers);
    // Colliders touching or inside the sphere, each once, into out (as many as fit); returns how many.
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> out, int layerMask,
                      QueryTriggerInteraction triggers);

    int ColliderCount() const;
    int BodyCount() const;
    btDiscreteDynamicsWorld& World() { return *world; }

    // Membership, called by colliders and bodies as they are enabled, disabled or changed.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    // Rebuilds what a changed setting affects (shape size, trigger flag, kinematic flag).
    void RefreshCollider(Collider& c);
    void RebuildBody(Rigidbody& b);

    // The collider a Bullet object (and the child of its compound shape) stands for.
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    // Whether a query with these settings sees the collider.
    bool Accepts(const Collider* c, int layerMask, QueryTriggerInteraction triggers) const;

private:
    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btIDebugDraw> debugDraw;  // colliders as editor lines (Gizmos)
    int gizmoDrawer = 0;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    // After the world, so what is still in it leaves before it goes.
    std::unique_ptr<PhysicsBodies> bodies;
    std::unique_ptr<PhysicsContacts> contacts;
    std::unique_ptr<PhysicsQueries> queries;
};

}  // namespace engine
