#pragma once
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

namespace app {

// One gem as the gem shader reads it from "_MeshObjects": 144 bytes, no padding. The inverse is made
// here once per move, not by every pixel.
struct MeshObject {
    glm::mat4 localToWorldMatrix;  // by columns, as GLSL's mat4 takes them
    glm::mat4 worldToLocalMatrix;
    std::int32_t facetsOffset;     // first plane of the gem in "_Facets"
    std::int32_t facetsCount;      // planes that stand alone, from the first
    std::int32_t foldsCount;       // pairs of planes after those, each the two halves of a folded facet
    std::int32_t unused = 0;
};

static_assert(sizeof(MeshObject) == 144, "the gem shader reads 144-byte records");
static_assert(offsetof(MeshObject, facetsOffset) == 128 && offsetof(MeshObject, foldsCount) == 136);

}  // namespace app
