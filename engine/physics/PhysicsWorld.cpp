#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"

namespace engine {

namespace {

// What a Bullet object's user pointer is.
constexpr int KIND_COLLIDER = 1;
constexpr int KIND_BODY = 2;

// Groups of the broadphase: static colliders never pair with each other.
constexpr int GROUP_MOVING = btBroadphaseProxy::DefaultFilter;
constexpr int GROUP_STATIC = btBroadphaseProxy::StaticFilter;
constexpr int MASK_ALL = btBroadphaseProxy::AllFilter;
constexpr int MASK_STATIC = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

// Colliders closer than this touch (the gap physics engines keep between resting shapes); triggers
// need a real overlap.
constexpr float CONTACT_OFFSET = 0.01f;
// Rays longer than this are cut: Bullet needs a finite end point.
constexpr float MAX_RAY_LENGTH = 1.0e5f;

enum EventKind { ENTER = 0, STAY = 1, EXIT = 2 };

uint64_t PairKey(ObjectId a, ObjectId b) { return (static_cast<uint64_t>(a.index) << 32) | b.index; }

bool Before(ObjectId a, ObjectId b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

Collider* LiveCollider(ObjectId id) { return static_cast<Collider*>(Object::Find(id)); }

// The collider's pose in the world: its object's, moved by the scaled centre.
btTransform ColliderPose(const Collider& c, const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    return ToBullet(rotation, position + rotation * (scale * c.Center()));
}

// Bullet's wireframes of the world's shapes, as editor lines.
class GizmoDebugDraw : public btIDebugDraw {
public:
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        Gizmos::SetColor(Color(color.x(), color.y(), color.z(), 1.0f));
        Gizmos::DrawLine(FromBullet(from), FromBullet(to));
    }
    void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar, int, const btVector3& color) override {
        drawLine(point, point + normal * 0.2f, color);
    }
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { debugMode = mode; }
    int getDebugMode() const override { return debugMode; }

private:
    int debugMode = DBG_DrawWireframe;
};

}  // namespace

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
    debugDraw = std::make_unique<GizmoDebugDraw>();
    world->setDebugDrawer(debugDraw.get());
    gizmoDrawer = Gizmos::AddDrawer([this] {
        const Color before = Gizmos::GetColor();
        world->debugDrawWorld();
        Gizmos::SetColor(before);
    });
    querySphere = std::make_unique<btSphereShape>(1.0f);
    queryObject = std::make_unique<btCollisionObject>();
    queryObject->setCollisionShape(querySphere.get());
    colliders.reserve(256);
    bodies.reserve(256);
    pairs.reserve(256);
    previousPairs.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    Gizmos::RemoveDrawer(gizmoDrawer);
    // Whatever is still here leaves without a world to go back to.
    for (Rigidbody* b : bodies) {
        world->removeRigidBody(b->body.get());
        for (Collider* c : b->colliders) c->body = nullptr;
        b->colliders.clear();
        b->body.reset();
        b->compound.reset();
    }
    for (Collider* c : colliders) {
        if (c->object) world->removeCollisionObject(c->object.get());
        c->object.reset();
        c->shape.reset();
        c->inWorld = false;
    }
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::Current();
    return e ? dynamic_cast<PhysicsWorld*>(e->GetPhysics()) : nullptr;
}

PhysicsWorld* PhysicsWorld::Get() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (!e->GetPhysics()) e->SetPhysics(std::make_unique<PhysicsWorld>());
    return dynamic_cast<PhysicsWorld*>(e->GetPhysics());
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity = g;
    world->setGravity(ToBullet(g));
    for (Rigidbody* b : bodies) b->ApplySettings();
}

// ---- membership ----

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.inWorld) return;
    colliders.push_back(&c);
    c.inWorld = true;
    Rigidbody* b = c.GetComponent<Rigidbody>();
    if (!c.isTrigger && b && b->body) AttachToBody(c, *b);
    else AddStandalone(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.inWorld) return;
    if (c.body) DetachFromBody(c);
    else RemoveStandalone(c);
    colliders.erase(std::find(colliders.begin(), colliders.end(), &c));
    c.inWorld = false;
}

void PhysicsWorld::RefreshCollider(Collider& c) {
    RemoveCollider(c);
    AddCollider(c);
}

void PhysicsWorld::AddStandalone(Collider& c) {
    const Transform& t = c.GetTransform();
    const Vector3 scale = t.LossyScale();
    c.syncedPosition = t.Position();
    c.syncedRotation = t.Rotation();
    c.shape = c.MakeShape(scale);
    c.builtScale = scale;
    c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    o.setUserPointer(&c);
    o.setUserIndex(KIND_COLLIDER);
    o.setWorldTransform(ColliderPose(c, c.syncedPosition, c.syncedRotation, scale));
    if (c.isTrigger) {
        // A trigger follows its transform like a kinematic body and is tested against everything.
        o.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.setActivationState(DISABLE_DEACTIVATION);
        world->addCollisionObject(&o, GROUP_MOVING, MASK_ALL);
    } else {
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world->addCollisionObject(&o, GROUP_STATIC, MASK_STATIC);
    }
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
    if (c.object) world->removeCollisionObject(c.object.get());
    c.object.reset();
    c.shape.reset();
}

void PhysicsWorld::AttachToBody(Collider& c, Rigidbody& b) {
    b.colliders.push_back(&c);
    c.body = &b;
    RebuildBody(b);
}

void PhysicsWorld::DetachFromBody(Collider& c) {
    Rigidbody& b = *c.body;
    b.colliders.erase(std::find(b.colliders.begin(), b.colliders.end(), &c));
    c.body = nullptr;
    c.childIndex = -1;
    RebuildBody(b);
    c.shape.reset();
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.body) return;
    bodies.push_back(&b);
    std::vector<Collider*> own = b.GetSceneObject()->GetComponents<Collider>();
    for (Collider* c : own) {
        if (!c->inWorld || c->isTrigger || c->body) continue;
        RemoveStandalone(*c);
        b.colliders.push_back(c);
        c->body = &b;
    }
    BuildBody(b);
    b.body->setLinearVelocity(ToBullet(b.startVelocity) * b.body->getLinearFactor());
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b.body) return;
    b.startVelocity = b.Velocity();
    ReleaseBody(b);
    std::vector<Collider*> left;
    left.swap(b.colliders);
    for (Collider* c : left) {
        c->body = nullptr;
        c->childIndex = -1;
        AddStandalone(*c);
    }
    bodies.erase(std::find(bodies.begin(), bodies.end(), &b));
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
    if (!b.body) return;
    const btVector3 v = b.body->getLinearVelocity();
    const btVector3 w = b.body->getAngularVelocity();
    const bool sleeping = b.body->getActivationState() == ISLAND_SLEEPING;
    ReleaseBody(b);
    BuildBody(b);
    if (!b.isKinematic) {
        b.body->setLinearVelocity(v);
        b.body->setAngularVelocity(w);
        if (sleeping) b.body->setActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::BuildBody(Rigidbody& b) {
    const Transform& t = b.GetTransform();
    const Vector3 scale = t.LossyScale();
    b.builtScale = scale;
    b.syncedPosition = t.Position();
    b.syncedRotation = t.Rotation();
    b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.colliders.size()));
    for (std::size_t i = 0; i < b.colliders.size(); ++i) {
        Collider& c = *b.colliders[i];
        c.shape = c.MakeShape(scale);
        c.builtScale = scale;
        c.childIndex = static_cast<int>(i);
        b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(scale * c.center)), c.shape.get());
    }
    btRigidBody::btRigidBodyConstructionInfo info(std::max(b.mass, 1e-7f), nullptr, b.compound.get());
    info.m_startWorldTransform = ToBullet(b.syncedRotation, b.syncedPosition);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(KIND_BODY);
    // A body without colliders moves but touches nothing.
    if (b.colliders.empty())
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.ApplySettings();
    world->addRigidBody(b.body.get(), b.colliders.empty() ? 0 : GROUP_MOVING, b.colliders.empty() ? 0 : MASK_ALL);
    b.ApplySettings();  // adding a body gives it the world's gravity; useGravity has the last word
}

void PhysicsWorld::ReleaseBody(Rigidbody& b) {
    world->removeRigidBody(b.body.get());
    b.body.reset();
    b.compound.reset();
    for (Collider* c : b.colliders) c->shape.reset();
}

// ---- the step ----

void PhysicsWorld::SyncTransforms() {
    for (Collider* c : colliders) {
        if (!c->object) continue;
        const Transform& t = c->GetTransform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        if (p == c->syncedPosition && q == c->syncedRotation && t.LossyScale() == c->builtScale) continue;
        if (t.LossyScale() != c->builtScale) {
            RefreshCollider(*c);
            return SyncTransforms();  // the list changed under us; a rare path
        }
        c->syncedPosition = p;
        c->syncedRotation = q;
        c->object->setWorldTransform(ColliderPose(*c, p, q, c->builtScale));
        world->updateSingleAabb(c->object.get());
    }
    for (Rigidbody* b : bodies) {
        const Transform& t = b->GetTransform();
        if (t.LossyScale() != b->builtScale) RebuildBody(*b);
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        b->preStepVelocity = FromBullet(b->body->getLinearVelocity());
        if (p == b->syncedPosition && q == b->syncedRotation) continue;
        b->syncedPosition = p;
        b->syncedRotation = q;
        const btTransform pose = ToBullet(q, p);
        b->body->setWorldTransform(pose);
        if (!b->isKinematic) {
            // Code moved a dynamic body's transform: it is put there, keeping its velocity.
            b->body->setInterpolationWorldTransform(pose);
            b->body->activate(true);
        }
        world->updateSingleAabb(b->body.get());
    }
}

void PhysicsWorld::Simulate(float dt) {
    SyncTransforms();
    // One step of exactly dt: the engine's fixed step is the only clock the world has.
    world->stepSimulation(dt, 0, dt);
    WriteBodiesToTransforms();
    CollectContacts();
    contactsFresh = true;
}

void PhysicsWorld::WriteBodiesToTransforms() {
    for (Rigidbody* b : bodies) {
        if (b->isKinematic || !b->body->isActive()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        Transform& t = b->GetTransform();
        t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        b->syncedPosition = t.Position();
        b->syncedRotation = t.Rotation();
    }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == KIND_COLLIDER) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != KIND_BODY) return nullptr;
    const Rigidbody* b = static_cast<const Rigidbody*>(o->getUserPointer());
    if (b->colliders.empty()) return nullptr;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->colliders.size())
        return b->colliders[static_cast<std::size_t>(childIndex)];
    return b->colliders[0];
}

void PhysicsWorld::CollectContacts() {
    pairs.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* ca = ColliderOf(m->getBody0(), first.m_index0);
        Collider* cb = ColliderOf(m->getBody1(), first.m_index1);
        if (!ca || !cb || ca == cb) continue;
        const bool trigger = ca->isTrigger || cb->isTrigger;
        float nearest = 1e30f;
        for (int k = 0; k < n; ++k) nearest = std::min(nearest, m->getContactPoint(k).getDistance());
        if (nearest > (trigger ? 0.0f : CONTACT_OFFSET)) continue;

        // Bullet's normal points from body 1 to body 0; as a sees it, from b towards a.
        float side = 1.0f;
        if (Before(cb->Id(), ca->Id())) {
            std::swap(ca, cb);
            side = -1.0f;
        }
        Pair p;
        p.a = ca->Id();
        p.b = cb->Id();
        p.key = PairKey(p.a, p.b);
        p.trigger = trigger;
        if (!trigger) {
            Collision& c = p.contact;
            c.collider = cb;
            c.rigidbody = cb->AttachedRigidbody();
            c.object = cb->GetSceneObject();
            const Rigidbody* ra = ca->AttachedRigidbody();
            const Vector3 va = ra ? ra->preStepVelocity : Vector3(0.0f);
            const Vector3 vb = c.rigidbody ? c.rigidbody->preStepVelocity : Vector3(0.0f);
            c.relativeVelocity = vb - va;
            c.contactCount = std::min(n, Collision::MAX_CONTACTS);
            for (int k = 0; k < c.contactCount; ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                ContactPoint& cp = c.contacts[static_cast<std::size_t>(k)];
                cp.point = FromBullet((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                cp.normal = FromBullet(pt.m_normalWorldOnB) * side;
                cp.separation = pt.getDistance();
                cp.thisCollider = ca;
                cp.otherCollider = cb;
                c.impulse += cp.normal * pt.getAppliedImpulse();
            }
        }
        pairs.push_back(p);
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        if (x.key != y.key) return x.key < y.key;
        return Before(x.a, y.a) || (x.a == y.a && Before(x.b, y.b));
    });
    // Two manifolds of one collider pair (a mesh, for one) count as one contact.
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
                pairs.end());
}

void PhysicsWorld::DeliverEvents() {
    if (!contactsFresh) return;
    contactsFresh = false;
    // Both lists are sorted by pair: one walk finds what began, what goes on and what ended.
    std::size_t i = 0, j = 0;
    auto less = [](const Pair& x, const Pair& y) {
        if (x.key != y.key) return x.key < y.key;
        if (!(x.a == y.a)) return Before(x.a, y.a);
        return Before(x.b, y.b);
    };
    while (i < pairs.size() || j < previousPairs.size()) {
        if (j >= previousPairs.size() || (i < pairs.size() && less(pairs[i], previousPairs[j]))) {
            Deliver(pairs[i++], ENTER);
        } else if (i >= pairs.size() || less(previousPairs[j], pairs[i])) {
            Deliver(previousPairs[j++], EXIT);
        } else {
            Deliver(pairs[i], STAY);
            ++i;
            ++j;
        }
    }
    previousPairs.swap(pairs);
}

namespace {
void CallHook(SceneObject& o, int kind, bool trigger, Collider* other, const Collision& collision) {
    const auto& list = o.Components();
    for (std::size_t k = 0; k < list.size(); ++k) {
        Component* c = list[k].get();
        if (!c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
        if (trigger) {
            if (kind == ENTER) c->OnTriggerEnter(other);
            else if (kind == STAY) c->OnTriggerStay(other);
            else c->OnTriggerExit(other);
        } else {
            if (kind == ENTER) c->OnCollisionEnter(collision);
            else if (kind == STAY) c->OnCollisionStay(collision);
            else c->OnCollisionExit(collision);
        }
    }
}

Collision Mirror(const Collision& c, Collider* a) {
    Collision m = c;
    m.collider = a;
    m.rigidbody = a->AttachedRigidbody();
    m.object = a->GetSceneObject();
    m.relativeVelocity = -c.relativeVelocity;
    m.impulse = -c.impulse;
    for (int k = 0; k < m.contactCount; ++k) {
        ContactPoint& p = m.contacts[static_cast<std::size_t>(k)];
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    return m;
}
}  // namespace

void PhysicsWorld::Deliver(const Pair& p, int kind) {
    Collider* a = LiveCollider(p.a);
    Collider* b = LiveCollider(p.b);
    // A collider that went away (or was switched off) since takes no further part in callbacks.
    if (!a || !b || !a->inWorld || !b->inWorld) return;
    if (p.trigger) {
        static const Collision none;
        CallHook(*a->GetSceneObject(), kind, true, b, none);
        if ((b = LiveCollider(p.b)) && (a = LiveCollider(p.a))) CallHook(*b->GetSceneObject(), kind, true, a, none);
        return;
    }
    // On exit the contact points are those of the last step they touched.
    Collision first = p.contact;
    first.collider = b;
    CallHook(*a->GetSceneObject(), kind, false, b, first);
    if ((b = LiveCollider(p.b)) && (a = LiveCollider(p.a))) CallHook(*b->GetSceneObject(), kind, false, a, Mirror(first, a));
}

// ---- queries ----

bool PhysicsWorld::Accepts(const Collider* c, int layerMask, QueryTriggerInteraction triggers) const {
    if (!c) return false;
    const SceneObject* o = c->GetSceneObject();
    const int layer = o ? o->layer : 0;
    if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) return false;
    if (c->isTrigger) {
        const bool hit = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                       : triggers == QueryTriggerInteraction::Collide;
        if (!hit) return false;
    }
    return true;
}

RaycastHit PhysicsWorld::MakeHit(const btCollisionObject* o, int childIndex, const Vector3& point,
                                 const Vector3& normal, float distance) const {
    RaycastHit h;
    h.collider = ColliderOf(o, childIndex);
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
    return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
    NearestRay(const btVector3& from, const btVector3& to, const PhysicsWorld& w, int mask,
               QueryTriggerInteraction t)
        : ClosestRayResultCallback(from, to), filter(w), layerMask(mask), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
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
bool NearestRay::needsCollision(btBroadphaseProxy* proxy) const {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    return filter.Accepts(filter.ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject), -1), layerMask,
                          triggers);
}

struct AllRay : btCollisionWorld::RayResultCallback {
    AllRay(const PhysicsWorld& w, int mask, QueryTriggerInteraction t, std::span<RaycastHit> o, float len,
           const btVector3& f, const btVector3& to)
        : filter(w), layerMask(mask), triggers(t), out(o), length(len), from(f), dir(to - f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        return filter.Accepts(filter.ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject), -1),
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

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    const float len = std::clamp(maxDistance, 0.0f, MAX_RAY_LENGTH);
    if (!(len > 0) || glm::dot(ray.direction, ray.direction) < 1e-12f) return false;
    const Vector3 dir = glm::normalize(ray.direction);
    const btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.origin + dir * len);
    NearestRay cb(from, to, *this, layerMask, triggers);
    world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit = MakeHit(cb.m_collisionObject, cb.child, FromBullet(cb.m_hitPointWorld), FromBullet(cb.m_hitNormalWorld),
                  cb.m_closestHitFraction * len);
    return hit.collider != nullptr;
}

namespace {
btScalar AllRay::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    const float fraction = r.m_hitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Keep the nearest ones that fit, in order of distance.
    int at = count;
    while (at > 0 && out[static_cast<std::size_t>(at - 1)].distance > fraction * length) --at;
    if (at >= static_cast<int>(out.size())) return m_closestHitFraction;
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

int PhysicsWorld::RaycastAll(const Ray& ray, std::span<RaycastHit> out, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    const float len = std::clamp(maxDistance, 0.0f, MAX_RAY_LENGTH);
    if (out.empty() || !(len > 0) || glm::dot(ray.direction, ray.direction) < 1e-12f) return 0;
    const Vector3 dir = glm::normalize(ray.direction);
    const btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.origin + dir * len);
    // Bullet objects and shape indexes ride along the results; small fixed scratch keeps this allocation-free.
    constexpr std::size_t SCRATCH = 64;
    const btCollisionObject* objects[SCRATCH];
    int children[SCRATCH];
    const std::span<RaycastHit> room = out.first(std::min(out.size(), SCRATCH));
    AllRay cb(*this, layerMask, triggers, room, len, from, to);
    cb.objects = std::span<const btCollisionObject*>(objects, room.size());
    cb.children = std::span<int>(children, room.size());
    world->rayTest(from, to, cb);
    for (int k = 0; k < cb.count; ++k) {
        RaycastHit& h = out[static_cast<std::size_t>(k)];
        h = MakeHit(objects[k], children[k], h.point, h.normal, h.distance);
    }
    return cb.count;
}

namespace {
struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const PhysicsWorld& w, const btCollisionObject* q, int mask, QueryTriggerInteraction t,
                  std::span<Collider*> o)
        : filter(w), query(q), layerMask(mask), triggers(t), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(filter.ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject), -1),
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
    const bool firstIsQuery = w0->getCollisionObject() == query;
    const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = filter.ColliderOf(other, firstIsQuery ? index1 : index0);
    if (!c || count >= static_cast<int>(out.size())) return 0;
    for (int k = 0; k < count; ++k)
        if (out[static_cast<std::size_t>(k)] == c) return 0;
    out[static_cast<std::size_t>(count++)] = c;
    return 0;
}
}  // namespace

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> out, int layerMask,
                                QueryTriggerInteraction triggers) {
    if (out.empty() || !(radius >= 0)) return 0;
    querySphere->setUnscaledRadius(std::max(radius, 1e-4f));
    queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    SphereOverlap cb(*this, queryObject.get(), layerMask, triggers, out);
    world->contactTest(queryObject.get(), cb);
    // In a fixed order, whatever order Bullet found them in.
    std::sort(out.begin(), out.begin() + cb.count, [](const Collider* x, const Collider* y) { return Before(x->Id(), y->Id()); });
    return cb.count;
}

}  // namespace engine
