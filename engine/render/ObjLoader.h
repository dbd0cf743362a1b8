#pragma once
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// Wavefront OBJ files through tinyobjloader. OBJ is right-handed with counter-clockwise front faces, so x
// is mirrored and the winding reversed into our left-handed world. Faces are grouped into one submesh per
// OBJ material, in the order the materials first appear; a file without materials has one submesh.
// Missing normals are computed. The library never opens a file itself: the OBJ and the material
// libraries its `mtllib` lines name are read here, bounded, and handed to it as text.
class ObjLoader {
public:
    // A mesh of the content folder; its material libraries are content paths relative to it, read
    // through the content folder's checks. nullptr with error ("<reason>") when a file cannot be read
    // or parsed or has no triangles.
    [[nodiscard]] static std::shared_ptr<Mesh> LoadContent(const std::string& contentPath, std::string& error);
    // Any OBJ file; its material libraries must lie in its own folder. nullptr with error
    // ("<path>: <reason>") as above.
    [[nodiscard]] static std::shared_ptr<Mesh> Load(const std::string& path, std::string& error);
    [[nodiscard]] static std::shared_ptr<Mesh> LoadFromString(const std::string& objText, const std::string& name, std::string& error);
};

} // namespace engine
