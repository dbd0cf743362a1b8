#pragma once
#include <array>

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// One point of a contact between two colliders, in world space; the normal points from the other
// collider towards the one that receives the contact.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float separation = 0.0f;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback receives: the other side of the contact and how they met. The contact
// points are kept inline (a contact has at most four), so delivering a collision allocates nothing.
struct Collision {
    static constexpr int MAX_CONTACTS = 4;
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, null for a static collider
    SceneObject* object = nullptr;   // the other collider's object
    Vector3 relativeVelocity{0.0f};  // the other body's velocity minus this one's
    Vector3 impulse{0.0f};           // total impulse the solver applied, along the normals
    std::array<ContactPoint, MAX_CONTACTS> contacts{};
    int contactCount = 0;

    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace engine
