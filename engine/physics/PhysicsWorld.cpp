/*
 * Owns a Bullet dynamics world and drives it one fixed step at a time. Simulate hands moved
 * transforms to Bullet, steps, writes the poses back and collects contacts; DeliverEvents is a
 * separate call that passes on what was collected. Membership calls go to PhysicsBodies and
 * queries to PhysicsQueries, which comes back to Accepts for its filtering. Get and Find reach the
 * instance through the current Engine, which owns it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/PhysicsContacts.h"
#include "engine/physics/PhysicsGizmoDraw.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"

namespace engine {

// Built from the bottom up, as Bullet's world keeps plain pointers to the dispatcher, broadphase,
// solver and configuration. The three helper parts come last because they use the finished world.
PhysicsWorld::PhysicsWorld() {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(ToBullet(gravity));
    // Bullet's time below the sleep thresholds before a body sleeps is a process-wide setting.
    gDeactivationTime = Rigidbody::SLEEP_TIME;
    debugDraw = std::make_unique<PhysicsGizmoDraw>();
    world->setDebugDrawer(debugDraw.get());
    // Drawing the world may change the shared gizmo colour, so it is put back for whoever draws
    // next.
    gizmoDrawer = Gizmos::AddDrawer([this] {
        const Color before = Gizmos::GetColor();
        world->debugDrawWorld();
        Gizmos::SetColor(before);
    });
    bodies = std::make_unique<PhysicsBodies>(*world);
    contacts = std::make_unique<PhysicsContacts>();
    queries = std::make_unique<PhysicsQueries>(*this, *world);
}

PhysicsWorld::~PhysicsWorld() {
    // The drawer's lambda holds this, so it has to be gone before any member is destroyed.
    Gizmos::RemoveDrawer(gizmoDrawer);
    // The bodies and colliders leave before the world goes (the members' order).
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::Current();
    return e ? dynamic_cast<PhysicsWorld*>(e->GetPhysics()) : nullptr;
}

// Makes a world only when the engine has no physics yet. If another kind of stepper is installed,
// that one stays and the cast gives null, so callers must check the result.
PhysicsWorld* PhysicsWorld::Get() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (!e->GetPhysics()) e->SetPhysics(std::make_unique<PhysicsWorld>());
    return dynamic_cast<PhysicsWorld*>(e->GetPhysics());
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity = g;
    world->setGravity(ToBullet(g));
    // Bullet's setGravity also writes the new value onto active bodies, so the bodies' own
    // settings are applied again on top, including whether they use gravity.
    for (Rigidbody* b : bodies->Bodies()) b->ApplySettings();
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(bodies->Colliders().size()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(bodies->Bodies().size()); }

void PhysicsWorld::AddCollider(Collider& c) { bodies->AddCollider(c); }
void PhysicsWorld::RemoveCollider(Collider& c) { bodies->RemoveCollider(c); }
void PhysicsWorld::AddBody(Rigidbody& b) { bodies->AddBody(b); }
void PhysicsWorld::RemoveBody(Rigidbody& b) { bodies->RemoveBody(b); }
void PhysicsWorld::RefreshCollider(Collider& c) { bodies->RefreshCollider(c); }
void PhysicsWorld::RebuildBody(Rigidbody& b) { bodies->RebuildBody(b); }

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
    return PhysicsBodies::ColliderOf(o, childIndex);
}

// ---- the step ----

void PhysicsWorld::SyncTransforms() { bodies->SyncTransforms(); }

// The order matters: transforms moved by game code must reach Bullet before the step, and contacts
// can only be read from the dispatcher once the step has produced them. Poses are written back
// before the contacts are collected.
void PhysicsWorld::Simulate(float dt) {
    bodies->SyncTransforms();
    // One step of exactly dt: the engine's fixed step is the only clock the world has.
    world->stepSimulation(dt, 0, dt);
    bodies->WriteBodiesToTransforms();
    contacts->Collect(*dispatcher);
}

void PhysicsWorld::DeliverEvents() { contacts->Deliver(); }

// ---- queries ----

bool PhysicsWorld::Accepts(const Collider* c, int layerMask, QueryTriggerInteraction triggers) const {
    // Bullet objects that resolve to no collider are invisible to queries.
    if (!c) return false;
    const SceneObject* o = c->GetSceneObject();
    const int layer = o ? o->layer : 0;
    // The range test comes before the shift, which is undefined for a count outside 0 to 31. A
    // mask of 5 has bits 0 and 2 set, so it lets through layers 0 and 2 only.
    if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) return false;
    if (c->isTrigger) {
        // UseGlobal defers to this world's own flag; otherwise only Collide lets a trigger
        // through, so Ignore overrides the flag.
        const bool hit = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                       : triggers == QueryTriggerInteraction::Collide;
        if (!hit) return false;
    }
    return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    return queries->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

int PhysicsWorld::RaycastAll(const Ray& ray, std::span<RaycastHit> out, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    return queries->RaycastAll(ray, out, maxDistance, layerMask, triggers);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> out, int layerMask,
                                QueryTriggerInteraction triggers) {
    return queries->OverlapSphere(center, radius, out, layerMask, triggers);
}

}  // namespace engine
