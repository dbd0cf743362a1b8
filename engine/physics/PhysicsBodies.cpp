/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies. A collider in the
 * world has a collision object of its own or is a child of a body's compound shape; a changed
 * scale or set of colliders is handled by tearing down and building again. Before a step
 * SyncTransforms pushes moved transforms into Bullet, and after it WriteBodiesToTransforms copies
 * the results back. The synced pose and built scale kept on both types tell SyncTransforms what
 * has changed. Bullet holds plain pointers to shapes, so whatever points to a shape is freed
 * before it.
 */
#include "engine/physics/PhysicsBodies.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// What a Bullet object's user pointer is.
constexpr int KIND_COLLIDER = 1;
constexpr int KIND_BODY = 2;

// Groups of the broadphase: static colliders never pair with each other.
constexpr int GROUP_MOVING = btBroadphaseProxy::DefaultFilter;
constexpr int GROUP_STATIC = btBroadphaseProxy::StaticFilter;
constexpr int MASK_ALL = btBroadphaseProxy::AllFilter;
// A pair needs each side's group in the other's mask. This mask is -1 ^ 2 = -3, so static against
// static gives 2 & -3 = 0.
constexpr int MASK_STATIC = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

// The collider's pose in the world: its object's, moved by the scaled centre.
btTransform ColliderPose(const Collider& c, const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    // The centre is scaled before it is rotated: centre (0, 1, 0) at scale 2, unrotated at (5, 0,
    // 0), lands at (5, 2, 0).
    return ToBullet(rotation, position + rotation * (scale * c.Center()));
}

}  // namespace

PhysicsBodies::PhysicsBodies(btDiscreteDynamicsWorld& w) : world(w) {
    colliders.reserve(256);
    bodies.reserve(256);
}

// Attached colliders are in the colliders list too: the first loop frees body and compound, the
// second the child shapes they pointed to.
PhysicsBodies::~PhysicsBodies() {
    for (Rigidbody* b : bodies) {
        world.removeRigidBody(b->body.get());
        for (Collider* c : b->colliders) c->body = nullptr;
        b->colliders.clear();
        b->body.reset();
        b->compound.reset();
    }
    for (Collider* c : colliders) {
        if (c->object) world.removeCollisionObject(c->object.get());
        c->object.reset();
        c->shape.reset();
        c->inWorld = false;
    }
}

void PhysicsBodies::AddCollider(Collider& c) {
    if (c.inWorld) return;
    colliders.push_back(&c);
    c.inWorld = true;
    // While the body is not built yet the collider stands alone and AddBody takes it over later,
    // so the two can be added in either order.
    Rigidbody* b = c.GetComponent<Rigidbody>();
    if (!c.isTrigger && b && b->body) AttachToBody(c, *b);
    else AddStandalone(c);
}

void PhysicsBodies::RemoveCollider(Collider& c) {
    if (!c.inWorld) return;
    if (c.body) DetachFromBody(c);
    else RemoveStandalone(c);
    colliders.erase(std::find(colliders.begin(), colliders.end(), &c));
    c.inWorld = false;
}

// Going out and in again moves the collider to the end of the list, so a loop over colliders must
// not carry on after this call.
void PhysicsBodies::RefreshCollider(Collider& c) {
    RemoveCollider(c);
    AddCollider(c);
}

void PhysicsBodies::AddStandalone(Collider& c) {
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
        // Bullet skips the contact test when neither object is active; a trigger that never sleeps
        // still finds sleeping bodies and static colliders.
        o.setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(&o, GROUP_MOVING, MASK_ALL);
    } else {
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(&o, GROUP_STATIC, MASK_STATIC);
    }
}

void PhysicsBodies::RemoveStandalone(Collider& c) {
    if (c.object) world.removeCollisionObject(c.object.get());
    // The object points to the shape, so it goes first.
    c.object.reset();
    c.shape.reset();
}

void PhysicsBodies::AttachToBody(Collider& c, Rigidbody& b) {
    b.colliders.push_back(&c);
    c.body = &b;
    RebuildBody(b);
}

void PhysicsBodies::DetachFromBody(Collider& c) {
    Rigidbody& b = *c.body;
    b.colliders.erase(std::find(b.colliders.begin(), b.colliders.end(), &c));
    c.body = nullptr;
    c.childIndex = -1;
    RebuildBody(b);
    // ReleaseBody no longer reaches this shape, and the old compound pointed to it until the
    // rebuild, so it is freed here, last.
    c.shape.reset();
}

void PhysicsBodies::AddBody(Rigidbody& b) {
    if (b.body) return;
    bodies.push_back(&b);
    std::vector<Collider*> own = b.GetSceneObject()->GetComponents<Collider>();
    for (Collider* c : own) {
        // A collider that is taken over stays in the colliders list with inWorld set; what it
        // loses is its standalone object and shape.
        if (!c->inWorld || c->isTrigger || c->body) continue;
        RemoveStandalone(*c);
        b.colliders.push_back(c);
        c->body = &b;
    }
    BuildBody(b);
    // The factor scales each axis: (3, 4, 0) with factor (1, 0, 1) starts as (3, 0, 0).
    b.body->setLinearVelocity(ToBullet(b.startVelocity) * b.body->getLinearFactor());
}

void PhysicsBodies::RemoveBody(Rigidbody& b) {
    if (!b.body) return;
    // Read while the Bullet body still exists; AddBody starts from it if the body comes back.
    b.startVelocity = b.Velocity();
    ReleaseBody(b);
    std::vector<Collider*> left;
    // ReleaseBody needs the list to free the child shapes, so it is emptied only after that call.
    left.swap(b.colliders);
    for (Collider* c : left) {
        c->body = nullptr;
        c->childIndex = -1;
        AddStandalone(*c);
    }
    bodies.erase(std::find(bodies.begin(), bodies.end(), &b));
}

// A new Bullet body starts awake, so a dynamic one gets its velocities and sleep state back from
// the old one.
void PhysicsBodies::RebuildBody(Rigidbody& b) {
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

void PhysicsBodies::BuildBody(Rigidbody& b) {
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
        // Children are added in list order, which lets ColliderOf use Bullet's child index as an
        // index into b.colliders.
        c.childIndex = static_cast<int>(i);
        b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(scale * c.center)), c.shape.get());
    }
    // Bullet takes zero mass as static, hence the floor. There is no motion state, so poses are
    // passed both ways by hand.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(b.mass, 1e-7f), nullptr, b.compound.get());
    info.m_startWorldTransform = ToBullet(b.syncedRotation, b.syncedPosition);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(KIND_BODY);
    // A body without colliders moves but touches nothing.
    if (b.colliders.empty())
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.ApplySettings();
    world.addRigidBody(b.body.get(), b.colliders.empty() ? 0 : GROUP_MOVING, b.colliders.empty() ? 0 : MASK_ALL);
    b.ApplySettings();  // adding a body gives it the world's gravity; useGravity has the last word
}

// Frees from user to used: body, compound, child shapes. The collider list stays, for BuildBody to
// make new shapes from.
void PhysicsBodies::ReleaseBody(Rigidbody& b) {
    world.removeRigidBody(b.body.get());
    b.body.reset();
    b.compound.reset();
    for (Collider* c : b.colliders) c->shape.reset();
}

void PhysicsBodies::SyncTransforms() {
    for (Collider* c : colliders) {
        // Colliders that are part of a body have no object here; the body loop below moves them.
        if (!c->object) continue;
        const Transform& t = c->GetTransform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        if (p == c->syncedPosition && q == c->syncedRotation && t.LossyScale() == c->builtScale) continue;
        if (t.LossyScale() != c->builtScale) {
            // Afterwards builtScale matches the transform, so the restarted pass gets past this
            // collider.
            RefreshCollider(*c);
            return SyncTransforms();  // the list changed under us; a rare path
        }
        c->syncedPosition = p;
        c->syncedRotation = q;
        c->object->setWorldTransform(ColliderPose(*c, p, q, c->builtScale));
        // Refreshes the broadphase box at once, so the new place counts before the next step.
        world.updateSingleAabb(c->object.get());
    }
    for (Rigidbody* b : bodies) {
        const Transform& t = b->GetTransform();
        // The rebuild takes the current pose as well, so the comparison below finds nothing left
        // to move. It does not touch the bodies list, so the loop can go on.
        if (t.LossyScale() != b->builtScale) RebuildBody(*b);
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        // Taken before the continue so that unmoved bodies have it too; PhysicsContacts works out
        // relative velocity from it, as the solver changes the live one.
        b->preStepVelocity = FromBullet(b->body->getLinearVelocity());
        if (p == b->syncedPosition && q == b->syncedRotation) continue;
        b->syncedPosition = p;
        b->syncedRotation = q;
        const btTransform pose = ToBullet(q, p);
        b->body->setWorldTransform(pose);
        // A kinematic body keeps its old interpolation transform: Bullet derives its velocity from
        // the gap between the two.
        if (!b->isKinematic) {
            // Code moved a dynamic body's transform: it is put there, keeping its velocity.
            b->body->setInterpolationWorldTransform(pose);
            b->body->activate(true);
        }
        world.updateSingleAabb(b->body.get());
    }
}

void PhysicsBodies::WriteBodiesToTransforms() {
    for (Rigidbody* b : bodies) {
        // Kinematic bodies follow their transform instead, and sleeping ones have not moved.
        if (b->isKinematic || !b->body->isActive()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        Transform& t = b->GetTransform();
        t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Read back from the transform, not copied from the pose: any rounding there would
        // otherwise look like a move to SyncTransforms, which would wake the body each time.
        b->syncedPosition = t.Position();
        b->syncedRotation = t.Rotation();
    }
}

Collider* PhysicsBodies::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == KIND_COLLIDER) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != KIND_BODY) return nullptr;
    const Rigidbody* b = static_cast<const Rigidbody*>(o->getUserPointer());
    if (b->colliders.empty()) return nullptr;
    // An index outside the list, such as -1, falls back to the first collider.
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->colliders.size())
        return b->colliders[static_cast<std::size_t>(childIndex)];
    return b->colliders[0];
}

}  // namespace engine
