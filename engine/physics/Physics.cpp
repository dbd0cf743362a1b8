/*
 * Static entry points that pass settings and queries on to the running engine's PhysicsWorld. They
 * fetch it with Get, so the first call may create the world; without an engine they return a
 * default or an empty result. The vector forms make a fixed number of slots, let the buffer form
 * fill them and cut the vector to the count returned.
 */
#include "engine/physics/Physics.h"

namespace engine {

namespace {
constexpr std::size_t QUERY_ROOM = 64;  // results of the allocating forms, at most
}

Vector3 Physics::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Get();
    // Without a world the answer is ordinary earth gravity, pointing down the y axis.
    return w ? w->Gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& g) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->SetGravity(g);
}

bool Physics::QueriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Get();
    return !w || w->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool on) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->SetQueriesHitTriggers(on);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w && w->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    // The direction need not have unit length, as the world normalizes it.
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    // The slots must exist before the call, as the span writes into elements and cannot grow the
    // vector. With more than 64 hits the nearest 64 are kept.
    std::vector<RaycastHit> hits(QUERY_ROOM);
    hits.resize(static_cast<std::size_t>(RaycastNonAlloc(ray, hits, maxDistance, layerMask, triggers)));
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->RaycastAll(ray, results, maxDistance, layerMask, triggers) : 0;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found(QUERY_ROOM);
    // Colliders beyond the 64 slots are dropped; which ones depends on the order in which Bullet
    // reports them.
    found.resize(static_cast<std::size_t>(OverlapSphereNonAlloc(center, radius, found, layerMask, triggers)));
    return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->OverlapSphere(center, radius, results, layerMask, triggers) : 0;
}

void Physics::SyncTransforms() {
    // Find is enough: a world that does not exist yet has nothing to bring up to date.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncTransforms();
}

}  // namespace engine
