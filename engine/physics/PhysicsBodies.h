#pragma once
#include <vector>

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;

// The colliders and rigid bodies in one Bullet world, and the shapes and collision objects made for
// them. A collider stands alone (static, or a trigger with an object of its own) or is a child of the
// compound shape of the rigid body on its object; enabling, disabling and changing settings move it
// between the two. The lists keep the order of enabling. Main thread only.
class PhysicsBodies {
public:
    explicit PhysicsBodies(btDiscreteDynamicsWorld& world);
    // Whatever is still here leaves the world (which outlives this).
    ~PhysicsBodies();
    PhysicsBodies(const PhysicsBodies&) = delete;
    PhysicsBodies& operator=(const PhysicsBodies&) = delete;

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    // Rebuilds what a changed setting affects (shape size, trigger flag, kinematic flag).
    void RefreshCollider(Collider& c);
    void RebuildBody(Rigidbody& b);

    // Gives the world every transform that moved since the last call (before each step).
    void SyncTransforms();
    // Dynamic bodies the step moved move their transforms (after each step).
    void WriteBodiesToTransforms();

    const std::vector<Collider*>& Colliders() const { return colliders; }
    const std::vector<Rigidbody*>& Bodies() const { return bodies; }

    // The collider a Bullet object (and the child of its compound shape) stands for.
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);

private:
    void AddStandalone(Collider& c);
    void RemoveStandalone(Collider& c);
    void AttachToBody(Collider& c, Rigidbody& b);
    void DetachFromBody(Collider& c);
    void BuildBody(Rigidbody& b);
    void ReleaseBody(Rigidbody& b);

    btDiscreteDynamicsWorld& world;
    std::vector<Collider*> colliders;  // enabled colliders, in order of enabling
    std::vector<Rigidbody*> bodies;    // bodies in the world, in order of enabling
};

}  // namespace engine
