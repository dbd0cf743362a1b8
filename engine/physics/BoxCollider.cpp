#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {

PELLAR_COMPONENT(BoxCollider) {
    t.Field<Vector3>("center", &BoxCollider::center);
    t.Field<bool>("isTrigger", &BoxCollider::isTrigger);
    t.Field("size", &BoxCollider::size);
}

void BoxCollider::SetSize(const Vector3& s) {
    size = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
    const Vector3 half = glm::abs(size * scale) * 0.5f;
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    const float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(0.04f, std::max(smallest * 0.5f, 1e-4f)));
    return box;
}

}  // namespace engine
