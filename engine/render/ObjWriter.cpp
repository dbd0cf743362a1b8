/*
 * Builds the OBJ text in one string: positions, then the optional texture coordinates and normals,
 * then the faces that index them.
 */
#include "engine/render/ObjWriter.h"

#include <fmt/format.h>

namespace engine {

// The comment should be a single line, since only its start gets the "#".
std::string ObjWriter::ToString(const Mesh& mesh, const std::string& comment) {
    std::string out = "# " + comment + "\n";
    const auto& v = mesh.Vertices();
    // An attribute is written only when it has one entry per vertex, because corner uses the same
    // number for all of them.
    const bool hasNormals = mesh.Normals().size() == v.size(), hasUv = mesh.Uv().size() == v.size();
    for (const glm::vec3& p : v) out += fmt::format("v {:.6g} {:.6g} {:.6g}\n", -p.x, p.y, p.z);
    if (hasUv) {
        for (const glm::vec2& t : mesh.Uv()) out += fmt::format("vt {:.6g} {:.6g}\n", t.x, t.y);
    }
    if (hasNormals) {
        for (const glm::vec3& n : mesh.Normals()) out += fmt::format("vn {:.6g} {:.6g} {:.6g}\n", -n.x, n.y, n.z);
    }
    auto corner = [&](int i) {
        // OBJ counts from 1, so vertex 0 is written as 1.
        const int k = i + 1;
        if (hasUv && hasNormals) return fmt::format("{}/{}/{}", k, k, k);
        if (hasUv) return fmt::format("{}/{}", k, k);
        if (hasNormals) return fmt::format("{}//{}", k, k);
        return fmt::format("{}", k);
    };
    const std::vector<int> tris = mesh.Triangles();
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        // Swapping the last two corners undoes the mirroring's flip: triangle 4, 5, 6 without
        // attributes becomes "f 5 7 6".
        out += fmt::format("f {} {} {}\n", corner(tris[i]), corner(tris[i + 2]), corner(tris[i + 1]));
    }
    return out;
}

}  // namespace engine
