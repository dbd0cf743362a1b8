#pragma once
// Engine conventions, stated once for the whole code base:
// - World space is left-handed: x right, y up, z forward.
// - Euler angles are in degrees and applied z, then x, then y (rotation = Y * X * Z).
// - Screen coordinates are pixels from the bottom-left corner.
// - Camera space and projection matrices follow OpenGL (the eye looks along -z; clip z in [-w, w]).
// - Matrices are indexed [row][column] and applied to column vectors (see Matrix4x4).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;  // w, x, y, z; identity is Quaternion(1, 0, 0, 0)

}  // namespace engine
