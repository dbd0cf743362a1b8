/*
 * Registers the sphere collider's fields and builds its Bullet shape from radius and scale;
 * SetRadius calls ShapeChanged after storing the new value.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

PELLAR_COMPONENT(SphereCollider) {
    t.Field<Vector3>("center", &SphereCollider::center);
    t.Field<bool>("isTrigger", &SphereCollider::isTrigger);
    t.Field("radius", &SphereCollider::radius);
}

void SphereCollider::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // Radius -2 at scale (1, -3, 2) gives 6; a zero radius or scale gives 0.0001 rather than a
    // sphere of no size.
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius) * s, 1e-4f));
}

}  // namespace engine
