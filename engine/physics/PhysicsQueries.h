#pragma once
#include <memory>
#include <span>

#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

class btCollisionObject;
class btCollisionWorld;
class btSphereShape;

namespace engine {

class Collider;
class PhysicsWorld;
enum class QueryTriggerInteraction;

// Rays and overlaps against one Bullet world, seeing the colliders the world's filter accepts (layer
// mask, triggers). Results go into the caller's room, so a query allocates nothing. Main thread only.
class PhysicsQueries {
public:
    PhysicsQueries(const PhysicsWorld& filter, btCollisionWorld& world);
    ~PhysicsQueries();
    PhysicsQueries(const PhysicsQueries&) = delete;
    PhysicsQueries& operator=(const PhysicsQueries&) = delete;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    // Every hit along the ray, nearest first, into out (as many as fit); returns how many.
    int RaycastAll(const Ray& ray, std::span<RaycastHit> out, float maxDistance, int layerMask,
                   QueryTriggerInteraction triggers);
    // Colliders touching or inside the sphere, each once and in id order, into out (as many as fit);
    // returns how many.
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> out, int layerMask,
                      QueryTriggerInteraction triggers);

private:
    static RaycastHit MakeHit(const btCollisionObject* o, int childIndex, const Vector3& point, const Vector3& normal,
                              float distance);

    const PhysicsWorld& filter;
    btCollisionWorld& world;
    std::unique_ptr<btSphereShape> querySphere;
    std::unique_ptr<btCollisionObject> queryObject;
};

}  // namespace engine
