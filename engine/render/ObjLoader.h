#pragma once
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// Wavefront OBJ files through tinyobjloader. OBJ is right-handed with counter-clockwise front faces, so x
// is mirrored and the winding reversed into our left-handed world. Faces are grouped into one submesh per
// OBJ material, in the order the materials first appear; a file without materials has one submesh.
// Missing normals are computed.
class ObjLoader {
public:
    // nullptr with error ("<path>: <reason>") when the file cannot be read or parsed or has no triangles.
    [[nodiscard]] static std::shared_ptr<Mesh> Load(const std::string& path, std::string& error);
    [[nodiscard]] static std::shared_ptr<Mesh> LoadFromString(const std::string& objText, const std::string& name, std::string& error);
};

} // namespace engine
