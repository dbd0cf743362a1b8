/*
 * Brings a collider into the physics world and out again as its component is switched on and off.
 * Enabling fetches the world with Get, which may create it, while leaving and changing use Find,
 * which does not. The setters store the value first and then call ShapeChanged, which makes the
 * world remove and add the collider again, or does nothing while inWorld is false.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Behaviour(other), center(other.center), isTrigger(other.isTrigger) {}

Collider::~Collider() {
    if (!inWorld) return;
    // The derived part is already gone here. That works because the world takes this collider off
    // the body's list before it calls MakeShape on the ones that remain.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (!inWorld) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (!inWorld) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RefreshCollider(*this);
}

void Collider::SetCenter(const Vector3& c) {
    center = c;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool on) {
    if (isTrigger == on) return;
    isTrigger = on;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (body) return body;
    Rigidbody* own = GetComponent<Rigidbody>();
    // A trigger is not part of the body, so the one on its own object is looked up; it counts only
    // while it has a Bullet body.
    return own && own->Body() ? own : nullptr;
}

Bounds Collider::GetBounds() const {
    btVector3 lo, hi;
    if (object) {
        object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    } else if (body && body->Body() && shape) {
        // The same offset that BuildBody gives the child: centre (1, 0, 0) at scale (2, 1, 1) lies
        // at (2, 0, 0).
        const btTransform local(btQuaternion::getIdentity(), ToBullet(builtScale * center));
        shape->getAabb(body->Body()->getWorldTransform() * local, lo, hi);
    } else {
        return Bounds();
    }
    Bounds b;
    b.SetMinMax(FromBullet(lo), FromBullet(hi));
    return b;
}

}  // namespace engine
