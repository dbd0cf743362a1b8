/*
 * Turns a rigid body's settings and the forces put on it into calls on its Bullet body. Enabling
 * registers the component with the physics world, disabling or destroying it takes it out, and
 * nothing here creates the Bullet body itself, so methods check for null first. Setters store
 * their value and then run ApplySettings, which pushes the whole set again because mass, gravity
 * and flags depend on one another. Motion calls go straight to the Bullet body and are ignored
 * while it is kinematic; without a body they are ignored too, except that a linear velocity is
 * remembered.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The same six settings the copy constructor carries over; the start velocity and the live physics
// state are left out.
PELLAR_COMPONENT(Rigidbody) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("constraints", &Rigidbody::constraints);
}

namespace {
// Drag as a damping of v by 1 / (1 + dt * drag) per fixed step, written as Bullet's per-second
// factor (v *= (1 - d)^dt).
float BulletDamping(float drag) {
    const float dt = Time::FixedDeltaTime() > 0 ? Time::FixedDeltaTime() : 0.02f;
    if (!(drag > 0)) return 0.0f;
    // Solves (1 - d)^dt = 1 / (1 + dt * drag) for d. With dt 0.02 and drag 5, d is 1 - 1.1^-50,
    // about 0.991, and a step then multiplies v by 1 / 1.1, about 0.909.
    return std::clamp(1.0f - std::pow(1.0f + dt * drag, -1.0f / dt), 0.0f, 1.0f);
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass(other.mass), drag(other.drag), angularDrag(other.angularDrag),
      useGravity(other.useGravity), isKinematic(other.isKinematic), constraints(other.constraints) {}

Rigidbody::~Rigidbody() {
    if (!body) return;
    // Find, not Get: tearing down must not make a world just to leave it.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (!body) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

// Does nothing without a body. Mass goes first, since Bullet turns a gravity acceleration into a
// force using the mass it holds at that moment.
void Rigidbody::ApplySettings() {
    if (!body) return;
    btRigidBody& r = *body;
    if (isKinematic) {
        r.setMassProps(0.0f, btVector3(0, 0, 0));
        // Zero mass makes Bullet flag the body static, so that flag is cleared again in favour of
        // kinematic.
        r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
        r.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Bullet reads mass 0 as static, so zero and negative masses are raised to a tiny positive
        // one and the body stays dynamic.
        const float m = std::max(mass, 1e-7f);
        // Stands in while there are no colliders to compute inertia from: mass 2 gives (2, 2, 2),
        // so the body can still be turned.
        btVector3 inertia(m, m, m);
        if (!colliders.empty()) compound->calculateLocalInertia(m, inertia);
        r.setMassProps(m, inertia);
        r.setCollisionFlags(r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet ignores ordinary state changes while deactivation is disabled; unless forced out
        // of that state, a body that was kinematic could not sleep again.
        if (r.getActivationState() == DISABLE_DEACTIVATION) r.forceActivationState(ACTIVE_TAG);
        r.activate(true);
    }
    r.updateInertiaTensor();
    r.setDamping(BulletDamping(drag), BulletDamping(angularDrag));
    const PhysicsWorld* w = PhysicsWorld::Find();
    if (useGravity && w) {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(ToBullet(w->Gravity()));
    } else {
        // The flag keeps Bullet from giving the body the world's gravity again when it is added or
        // the world's gravity changes.
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    }
    // A factor of 0 blocks an axis. Constraints 66 (2 + 64) give linear (0, 1, 1) and angular (1,
    // 1, 0).
    auto factor = [this](int flag) { return (constraints & flag) ? 0.0f : 1.0f; };
    r.setLinearFactor(btVector3(factor(FREEZE_POSITION_X), factor(FREEZE_POSITION_Y), factor(FREEZE_POSITION_Z)));
    r.setAngularFactor(btVector3(factor(FREEZE_ROTATION_X), factor(FREEZE_ROTATION_Y), factor(FREEZE_ROTATION_Z)));
    r.setSleepingThresholds(SLEEP_LINEAR_THRESHOLD, SLEEP_ANGULAR_THRESHOLD);
}

void Rigidbody::SetMass(float m) {
    mass = m;
    ApplySettings();
}
void Rigidbody::SetDrag(float d) {
    drag = d;
    ApplySettings();
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag = d;
    ApplySettings();
}
void Rigidbody::SetUseGravity(bool on) {
    useGravity = on;
    ApplySettings();
}
void Rigidbody::SetIsKinematic(bool on) {
    // An unchanged value returns early, so it does not wake a sleeping body as the other setters
    // do.
    if (isKinematic == on) return;
    isKinematic = on;
    ApplySettings();
}
void Rigidbody::SetConstraints(int flags) {
    constraints = flags;
    ApplySettings();
}

Vector3 Rigidbody::Velocity() const { return body ? FromBullet(body->getLinearVelocity()) : startVelocity; }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!body) {
        startVelocity = v;
        return;
    }
    if (isKinematic) return;
    // Frozen axes are dropped here: (3, 4, 0) with Y frozen becomes (3, 0, 0). A zero velocity
    // does not wake a sleeper.
    body->setLinearVelocity(ToBullet(v) * body->getLinearFactor());
    if (glm::dot(v, v) > 0) body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const { return body ? FromBullet(body->getAngularVelocity()) : Vector3(0.0f); }

// Unlike linear velocity, a value set before the body exists is not kept.
void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!body || isKinematic) return;
    body->setAngularVelocity(ToBullet(w) * body->getAngularFactor());
    if (glm::dot(w, w) > 0) body->activate(true);
}

Vector3 Rigidbody::Position() const {
    return body ? FromBullet(body->getWorldTransform().getOrigin()) : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return body ? FromBullet(body->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!body || isKinematic) return;
    const btVector3 f = ToBullet(force);
    // The same floor as in ApplySettings, so the mass cancels against Bullet's: at mass 2, an
    // acceleration of 10 is applied as a force of 20.
    const float m = std::max(mass, 1e-7f);
    body->activate(true);
    switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    case ForceMode::Acceleration: body->applyCentralForce(f * m); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->applyCentralImpulse(f * m); break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(Rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!body || isKinematic) return;
    const btVector3 t = ToBullet(torque);
    body->activate(true);
    switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: {
        // The torque that gives this angular acceleration: the world inertia times it.
        const btMatrix3x3 basis = body->getWorldTransform().getBasis();
        // A vector times the basis multiplies by its transpose, which takes the torque into body
        // axes, where inertia is one number per axis. Unrotated, with inertia (2, 1, 1), an
        // acceleration of (3, 0, 0) needs torque (6, 0, 0).
        const btVector3 local = body->getLocalInertia() * (t * basis);
        body->applyTorque(basis * local);
        break;
    }
    case ForceMode::VelocityChange:
        body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
        break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!body || isKinematic) return;
    const btVector3 f = ToBullet(force);
    // Bullet wants the offset from the centre of mass in world axes, not a world point; this lever
    // arm is what makes the force spin the body.
    const btVector3 rel = ToBullet(position) - body->getCenterOfMassPosition();
    const float m = std::max(mass, 1e-7f);
    body->activate(true);
    switch (mode) {
    case ForceMode::Force: body->applyForce(f, rel); break;
    case ForceMode::Acceleration: body->applyForce(f * m, rel); break;
    case ForceMode::Impulse: body->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: body->applyImpulse(f * m, rel); break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!body || isKinematic) return;
    btVector3 lo, hi;
    body->getAabb(lo, hi);
    // A centre inside the bounds clamps to itself, giving distance 0 and full strength.
    const Vector3 nearest = glm::clamp(explosionPosition, FromBullet(lo), FromBullet(hi));
    const float distance = glm::length(nearest - explosionPosition);
    float strength = explosionForce;
    if (explosionRadius > 0) {
        if (distance > explosionRadius) return;
        // Force 100 and radius 10, with the nearest point 4 away, leave 60.
        strength *= 1.0f - distance / explosionRadius;
    }
    // Only the direction uses the lowered centre; the falloff above keeps the real one. Blast at
    // (0, 0, 0), nearest point (2, 0, 0) and modifier 2 push along (2, 2, 0), 45 degrees upward.
    const Vector3 origin = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
    Vector3 direction = nearest - origin;
    // With the centre inside the bounds and no modifier the direction is zero, which cannot be
    // normalized; the body's position is tried next, then straight up.
    if (glm::dot(direction, direction) < 1e-12f) direction = Position() - origin;
    if (glm::dot(direction, direction) < 1e-12f) direction = Vector3(0.0f, 1.0f, 0.0f);
    AddForceAtPosition(glm::normalize(direction) * strength, nearest, mode);
}

bool Rigidbody::IsSleeping() const {
    return body && !isKinematic && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!body || isKinematic) return;
    // Velocities are cleared first so that the body does not resume its old motion when woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body && !isKinematic) body->activate(true);
}

}  // namespace engine
