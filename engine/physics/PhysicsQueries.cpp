/*
 * Casts rays and tests a sphere against a Bullet world, turning what Bullet reports into
 * RaycastHit records or Collider pointers in the caller's storage. A query checks its input,
 * builds a callback struct and hands it to Bullet, which asks needsCollision about an object
 * before testing its shape and then passes contacts to addSingleResult. The callbacks take their
 * filtering from PhysicsWorld::Accepts, so layers and triggers mean the same to the three queries.
 * Ray queries keep Bullet's object and shape index until the cast is over, and MakeHit then
 * resolves them. The sphere test reuses one shape and one object held by the class, so two
 * overlaps cannot run at once on the same instance.
 */
#include "engine/physics/PhysicsQueries.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/PhysicsContacts.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Rays longer than this are cut: Bullet needs a finite end point.
constexpr float MAX_RAY_LENGTH = 1.0e5f;
}  // namespace

// The radius given here is a placeholder, as OverlapSphere sets the real one before it tests. The
// object keeps a raw pointer to the sphere, so the sphere has to outlive it; the members' order
// sees to that.
PhysicsQueries::PhysicsQueries(const PhysicsWorld& f, btCollisionWorld& w)
    : filter(f), world(w), querySphere(std::make_unique<btSphereShape>(1.0f)),
      queryObject(std::make_unique<btCollisionObject>()) {
    queryObject->setCollisionShape(querySphere.get());
}

// Defined here because the header only declares the Bullet types, and unique_ptr needs them
// complete to delete them.
PhysicsQueries::~PhysicsQueries() = default;

// Resolves the Bullet object and child index to a collider, then takes the body and transform from
// that collider. If no collider is found, all three pointers are null while point, normal and
// distance are still filled in.
RaycastHit PhysicsQueries::MakeHit(const btCollisionObject* o, int childIndex, const Vector3& point,
                                   const Vector3& normal, float distance) {
    RaycastHit h;
    h.collider = PhysicsBodies::ColliderOf(o, childIndex);
    h.rigidbody = h.collider ? h.collider->AttachedRigidbody() : nullptr;
    h.transform = h.collider ? &h.collider->GetTransform() : nullptr;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    return h;
}

namespace {
// The child of a compound (or the triangle of a mesh) a ray result came from.
int ShapeIndex(const btCollisionWorld::LocalRayResult& r) {
    // Shapes without parts carry no shape info; they give -1, the same index the filters pass when
    // they ask about a whole object.
    return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

// Keeps the closest hit. The base class records object, point, normal and fraction, but not which
// child was struck, so this adds the child index.
struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
    NearestRay(const btVector3& from, const btVector3& to, const PhysicsWorld& w, int mask,
               QueryTriggerInteraction t)
        : ClosestRayResultCallback(from, to), filter(w), layerMask(mask), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet lowers the closest fraction as hits are accepted and reports only hits within it,
        // so the last index stored belongs to the hit the base class ends up with.
        child = ShapeIndex(r);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const PhysicsWorld& filter;
    int layerMask;
    QueryTriggerInteraction triggers;
    int child = -1;
};
}  // namespace

namespace {
// Runs before the shape is tested, so a rejected collider cannot hide one behind it: a ray through
// an ignored trigger still reaches the wall beyond. Bullet's own group and mask test comes first.
bool NearestRay::needsCollision(btBroadphaseProxy* proxy) const {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    return filter.Accepts(PhysicsBodies::ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject), -1), layerMask,
                          triggers);
}

// Collects hits along the whole ray, kept sorted by distance in the caller's span. The spans
// objects and children run parallel to out and must be set, at least as long as out, before the
// cast starts.
struct AllRay : btCollisionWorld::RayResultCallback {
    AllRay(const PhysicsWorld& w, int mask, QueryTriggerInteraction t, std::span<RaycastHit> o, float len,
           const btVector3& f, const btVector3& to)
        : filter(w), layerMask(mask), triggers(t), out(o), length(len), from(f), dir(to - f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        return filter.Accepts(PhysicsBodies::ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject), -1),
                              layerMask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
    const PhysicsWorld& filter;
    int layerMask;
    QueryTriggerInteraction triggers;
    std::span<RaycastHit> out;
    float length;
    btVector3 from, dir;
    int count = 0;
    // Filled by the world, which knows its colliders.
    std::span<const btCollisionObject*> objects;
    std::span<int> children;
};
}  // namespace

bool PhysicsQueries::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    const float len = std::clamp(maxDistance, 0.0f, MAX_RAY_LENGTH);
    // The negated comparison also turns away a NaN length. A direction shorter than about 1e-6 is
    // refused because it cannot be normalised reliably.
    if (!(len > 0) || glm::dot(ray.direction, ray.direction) < 1e-12f) return false;
    // With a unit direction, the hit fraction times len is a distance in world units: direction
    // (0, 0, 2) with maxDistance 10 ends 10 units away, and a fraction of 0.25 means 2.5.
    const Vector3 dir = glm::normalize(ray.direction);
    const btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.origin + dir * len);
    NearestRay cb(from, to, filter, layerMask, triggers);
    world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    // The caller's hit stays as it was on the returns above; from here on it is overwritten, even
    // when no collider is found and the result is false.
    hit = MakeHit(cb.m_collisionObject, cb.child, FromBullet(cb.m_hitPointWorld), FromBullet(cb.m_hitNormalWorld),
                  cb.m_closestHitFraction * len);
    return hit.collider != nullptr;
}

namespace {
// Insertion sort into a list of limited room. With room for three holding 2, 5 and 9, a hit at 3
// gets slot 1, 5 moves to slot 2 and 9 drops out. Equal distances keep the order they arrived in.
btScalar AllRay::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    const float fraction = r.m_hitFraction;
    // A normal in the object's space only needs the object's rotation, since a direction has no
    // position to move.
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Keep the nearest ones that fit, in order of distance.
    int at = count;
    while (at > 0 && out[static_cast<std::size_t>(at - 1)].distance > fraction * length) --at;
    // The list is full and this hit is no nearer than the farthest one kept, so it is dropped.
    if (at >= static_cast<int>(out.size())) return m_closestHitFraction;
    // The last slot to fill: one past the current end while there is room, otherwise the final
    // slot, whose old entry is overwritten.
    const int last = std::min(count, static_cast<int>(out.size()) - 1);
    for (int k = last; k > at; --k) {
        out[static_cast<std::size_t>(k)] = out[static_cast<std::size_t>(k - 1)];
        objects[static_cast<std::size_t>(k)] = objects[static_cast<std::size_t>(k - 1)];
        children[static_cast<std::size_t>(k)] = children[static_cast<std::size_t>(k - 1)];
    }
    RaycastHit& h = out[static_cast<std::size_t>(at)];
    h.distance = fraction * length;
    h.point = FromBullet(from + dir * fraction);
    h.normal = FromBullet(normal.normalized());
    objects[static_cast<std::size_t>(at)] = r.m_collisionObject;
    children[static_cast<std::size_t>(at)] = ShapeIndex(r);
    if (count < static_cast<int>(out.size())) ++count;
    return m_closestHitFraction;  // unchanged, so every hit along the ray is reported
}
}  // namespace

int PhysicsQueries::RaycastAll(const Ray& ray, std::span<RaycastHit> out, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    const float len = std::clamp(maxDistance, 0.0f, MAX_RAY_LENGTH);
    if (out.empty() || !(len > 0) || glm::dot(ray.direction, ray.direction) < 1e-12f) return 0;
    const Vector3 dir = glm::normalize(ray.direction);
    const btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.origin + dir * len);
    // Bullet objects and shape indexes ride along the results; small fixed scratch keeps this allocation-free.
    constexpr std::size_t SCRATCH = 64;
    // Left uninitialised; only the first cb.count entries are written by the callback and read
    // afterwards.
    const btCollisionObject* objects[SCRATCH];
    int children[SCRATCH];
    // Limits the result to the scratch arrays as well as to the caller's room: a span of 200
    // receives at most 64 hits, the nearest ones.
    const std::span<RaycastHit> room = out.first(std::min(out.size(), SCRATCH));
    AllRay cb(filter, layerMask, triggers, room, len, from, to);
    cb.objects = std::span<const btCollisionObject*>(objects, room.size());
    cb.children = std::span<int>(children, room.size());
    world.rayTest(from, to, cb);
    for (int k = 0; k < cb.count; ++k) {
        RaycastHit& h = out[static_cast<std::size_t>(k)];
        // The callback filled in only point, normal and distance. MakeHit builds a separate record
        // before the assignment, so it can read its arguments from the very slot being replaced.
        h = MakeHit(objects[k], children[k], h.point, h.normal, h.distance);
    }
    return cb.count;
}

namespace {
// Gathers distinct colliders that touch the query object, stopping at the room in out. Here
// Accepts alone decides which objects are tested.
struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const PhysicsWorld& w, const btCollisionObject* q, int mask, QueryTriggerInteraction t,
                  std::span<Collider*> o)
        : filter(w), query(q), layerMask(mask), triggers(t), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(PhysicsBodies::ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject), -1),
                              layerMask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override;
    const PhysicsWorld& filter;
    const btCollisionObject* query;
    int layerMask;
    QueryTriggerInteraction triggers;
    std::span<Collider*> out;
    int count = 0;
};

btScalar SphereOverlap::addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                                        const btCollisionObjectWrapper* w1, int, int index1) {
    // Bullet may pass the query object on either side of the pair, so the other side and its
    // matching index have to be picked together.
    const bool firstIsQuery = w0->getCollisionObject() == query;
    const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = PhysicsBodies::ColliderOf(other, firstIsQuery ? index1 : index0);
    if (!c || count >= static_cast<int>(out.size())) return 0;
    // One collider can produce several contact points, so it is looked up among those already
    // stored. The linear search is bounded by the caller's room.
    for (int k = 0; k < count; ++k)
        if (out[static_cast<std::size_t>(k)] == c) return 0;
    out[static_cast<std::size_t>(count++)] = c;
    return 0;
}
}  // namespace

int PhysicsQueries::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> out, int layerMask,
                                QueryTriggerInteraction triggers) {
    if (out.empty() || !(radius >= 0)) return 0;
    // A radius of 0 works as a point test, raised to 1e-4 so the sphere keeps some size. Negative
    // and NaN radii were turned away above.
    querySphere->setUnscaledRadius(std::max(radius, 1e-4f));
    // The object is never added to the world; contactTest takes it directly, so only its transform
    // has to be right.
    queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    SphereOverlap cb(filter, queryObject.get(), layerMask, triggers, out);
    world.contactTest(queryObject.get(), cb);
    // In a fixed order, whatever order Bullet found them in.
    std::sort(out.begin(), out.begin() + cb.count, [](const Collider* x, const Collider* y) { return PhysicsContacts::Before(x->Id(), y->Id()); });
    return cb.count;
}

}  // namespace engine
