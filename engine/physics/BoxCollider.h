#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size around the centre.
class BoxCollider : public Collider {
public:
    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& s);
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    PELLAR_FIELDS_FRIEND(BoxCollider);
    Vector3 size{1.0f};
};

}  // namespace engine
