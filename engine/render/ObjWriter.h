#pragma once
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// Writes a mesh as Wavefront OBJ, which ObjLoader reads back to the same triangles (numbering the
// vertices in the order the faces use them): x is mirrored and the winding reversed into OBJ's
// right-handed, counter-clockwise convention. Every submesh's triangles go into the one group (the writer
// has no materials to name). Used by tools that generate meshes.
class ObjWriter {
public:
    static std::string ToString(const Mesh& mesh, const std::string& comment);
};

}  // namespace engine
