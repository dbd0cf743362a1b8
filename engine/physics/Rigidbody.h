#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Vector.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

// How AddForce and AddTorque read their vector: a force over the next step (scaled by mass), an
// acceleration over the next step (mass ignored), an impulse applied at once (scaled by mass), or a
// change of velocity applied at once (mass ignored).
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

template <>
struct EnumNames<ForceMode> {
    static constexpr std::pair<ForceMode, const char*> values[] = {
        {ForceMode::Force, "Force"},
        {ForceMode::Acceleration, "Acceleration"},
        {ForceMode::Impulse, "Impulse"},
        {ForceMode::VelocityChange, "VelocityChange"},
    };
};

// Axes a body may not move along or turn about; flags combine.
enum RigidbodyConstraints : int {
    CONSTRAINTS_NONE = 0,
    FREEZE_POSITION_X = 2,
    FREEZE_POSITION_Y = 4,
    FREEZE_POSITION_Z = 8,
    FREEZE_ROTATION_X = 16,
    FREEZE_ROTATION_Y = 32,
    FREEZE_ROTATION_Z = 64,
    FREEZE_POSITION = 14,
    FREEZE_ROTATION = 112,
    FREEZE_ALL = 126,
};

// Puts its object under the physics world's control: the colliders on the same object (triggers
// aside) make its shape; each physics step moves the object's transform with the body. A kinematic
// body moves only where its transform is put (and pushes dynamic bodies on the way); moving the
// transform of a dynamic body teleports it. Velocities are in world units per second, angular
// velocity in radians per second.
class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);  // settings only
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float m);
    float Drag() const { return drag; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float d);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool on);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool on);
    int Constraints() const { return constraints; }
    void SetConstraints(int flags);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // The body's pose in the physics world (the transform follows it after each step).
    Vector3 Position() const;
    Quaternion Rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A blast at position: the force falls off linearly from full strength at the centre to nothing at
    // radius (radius 0: full strength at any distance), measured to the nearest point of the body's
    // bounds and applied there, so it may also spin the body. upwardsModifier lowers the apparent centre
    // by that much, which lifts what it throws.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // A sleeping body is not simulated until something touches it, a force reaches it or WakeUp.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // The bullet body, while the rigid body is in the world; for the physics library's own use.
    btRigidBody* Body() const { return body.get(); }

    static constexpr float SLEEP_LINEAR_THRESHOLD = 0.15f;   // world units per second
    static constexpr float SLEEP_ANGULAR_THRESHOLD = 0.15f;  // radians per second
    static constexpr float SLEEP_TIME = 1.0f;                // seconds below both before a body sleeps

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PELLAR_FIELDS_FRIEND(Rigidbody);
    friend class PhysicsWorld;
    friend class PhysicsBodies;
    friend class PhysicsContacts;
    friend class Collider;

    void ApplySettings();  // mass, damping, gravity, factors, kinematic flags onto the body

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = CONSTRAINTS_NONE;
    Vector3 startVelocity{0.0f};  // what SetVelocity asked before the body was in the world

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> colliders;  // the compound's children, in order
    Vector3 builtScale{1.0f};
    Vector3 preStepVelocity{0.0f};  // before the last step: what a contact's relative velocity reads
    Vector3 syncedPosition{0.0f};  // the transform as the body last wrote it (or read it)
    Quaternion syncedRotation{1, 0, 0, 0};
};

}  // namespace engine
