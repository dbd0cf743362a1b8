/*
 * Turns a radius, an end-to-end height and an axis into a Bullet capsule; each setter ends in
 * ShapeChanged, so a collider already in the world is rebuilt through MakeShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

PELLAR_COMPONENT(CapsuleCollider) {
    t.Field<Vector3>("center", &CapsuleCollider::center);
    t.Field<bool>("isTrigger", &CapsuleCollider::isTrigger);
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
    const Vector3 s = glm::abs(scale);
    // The registered field can hold a value that did not pass through SetDirection, so it is
    // clamped again.
    const int axis = std::clamp(direction, 0, 2);
    const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::max(std::fabs(radius) * across, 1e-4f);
    // Bullet takes the distance between the hemisphere centres: radius 0.5 and height 2 at scale 1
    // give 1. At scale (2, 1, 1) along y, r becomes 1 and the remaining 0 makes a sphere.
    const float cylinder = std::max(std::fabs(height) * along - 2.0f * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace engine
