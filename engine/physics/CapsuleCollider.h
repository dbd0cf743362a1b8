#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one axis of the object (direction 0 = x, 1 = y, 2 = z); height is end to end,
// hemispheres included, and never less than the diameter.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float r);
    float Height() const { return height; }
    void SetHeight(float h);
    int Direction() const { return direction; }
    void SetDirection(int axis);
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    PELLAR_FIELDS_FRIEND(CapsuleCollider);
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace engine
