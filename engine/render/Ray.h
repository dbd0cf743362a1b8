#pragma once
#include "engine/math/Vector.h"

namespace engine {

// A half-line from origin along a unit direction (screen rays, ray casts).
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
