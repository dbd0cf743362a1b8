#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the physics shapes. A collider takes part in the physics world while it is enabled and its
// object is active: as part of the rigid body on the same object (a trigger keeps an object of its
// own), or by itself as a static collider. It follows its object's transform: centre and size are in
// the object's space, scaled with it. Which queries see it follows its object's layer.
class Collider : public Behaviour {
public:
    Collider();
    // A copy takes the settings only; it joins the world when its own object is enabled.
    Collider(const Collider& other);
    ~Collider() override;

    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& c);
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool on);

    // The body this collider is part of, or null (static, or a trigger without a body).
    Rigidbody* AttachedRigidbody() const;
    // The world-space box around the collider as the physics world has it.
    Bounds GetBounds() const;

    // The collision shape for an object of the given (lossy) scale, centred on the shape's own origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Settings that change the shape call this: the world rebuilds it.
    void ShapeChanged();

    Vector3 center{0.0f};
    bool isTrigger = false;

private:
    friend class PhysicsWorld;
    friend class PhysicsBodies;
    friend class PhysicsContacts;
    friend class Rigidbody;

    // World state, owned through the physics world: the shape, and the collision object when the
    // collider stands alone (static or trigger); body when it is part of a rigid body instead.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    Rigidbody* body = nullptr;
    int childIndex = -1;             // place in the body's compound shape
    Vector3 builtScale{1.0f};        // the scale the shape was made for
    Vector3 syncedPosition{0.0f};    // the transform last given to the standalone object
    Quaternion syncedRotation{1, 0, 0, 0};
    bool inWorld = false;
};

}  // namespace engine
