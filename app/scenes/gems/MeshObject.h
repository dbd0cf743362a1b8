#pragma once
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

namespace app {

// One gem as the gem shader reads it from "_MeshObjects": 72 bytes, no padding.
struct MeshObject {
    glm::mat4 localToWorldMatrix;  // by columns, as GLSL's mat4 takes them
    std::int32_t indicesOffset;    // first index of the gem in "_Indices"
    std::int32_t indicesCount;     // three per triangle
};

static_assert(sizeof(MeshObject) == 72, "the gem shader reads 72-byte records");
static_assert(offsetof(MeshObject, indicesOffset) == 64 && offsetof(MeshObject, indicesCount) == 68);

}  // namespace app
