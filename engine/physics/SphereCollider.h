#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the centre; its radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float r);
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    PELLAR_FIELDS_FRIEND(SphereCollider);
    float radius = 0.5f;
};

}  // namespace engine
