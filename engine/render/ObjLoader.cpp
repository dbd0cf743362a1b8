/*
 * Turns OBJ text into a Mesh in two stages: tinyobjloader parses and triangulates it, then Build
 * converts the parsed arrays. Load and LoadFromString differ in where the text comes from, and
 * both end in Build. OBJ indexes positions, normals and texture coordinates separately while a
 * Mesh has one index per vertex, so Build makes a vertex for each distinct combination. A failure
 * returns nullptr and leaves the reason in error.
 */
#include "engine/render/ObjLoader.h"

#include <fmt/format.h>
#include <tiny_obj_loader.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"

namespace engine {

namespace {
// Walks the faces once, filling the vertex arrays in step so that one index fits them all, then
// hands them to a new Mesh. A corner with a bad position index fails the whole load; a missing
// normal or texture coordinate only clears a flag.
std::shared_ptr<Mesh> Build(const tinyobj::ObjReader& reader, const std::string& name, std::string& error) {
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    bool allNormals = true, allUvs = true;
    // Both lists hold three floats per position, so equal sizes mean a colour for each one, and v
    // can index both.
    const bool hasColors = !attrib.colors.empty() && attrib.colors.size() == attrib.vertices.size();
    // Maps a (position, normal, texture coordinate) triple to its vertex. A cube with 8 positions,
    // 6 face normals and no texture coordinates becomes 24 vertices, since each position meets
    // three different normals.
    std::map<std::tuple<int, int, int>, int> unique;
    std::vector<int> materialOrder;  // OBJ material id per submesh
    std::vector<std::vector<int>> submeshes;

    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        const auto& mesh = shape.mesh;
        std::size_t offset = 0;
        for (std::size_t f = 0; f < mesh.num_face_vertices.size(); ++f) {
            const std::size_t count = mesh.num_face_vertices[f];
            if (count != 3) {  // triangulated on load; anything else is a degenerate face
                // The indices of all faces lie in one flat list, so a skipped face must still move
                // the offset past its corners.
                offset += count;
                continue;
            }
            const int materialId = f < mesh.material_ids.size() ? mesh.material_ids[f] : -1;
            // Finds the submesh by first appearance. Material ids 5, -1, 5 give submeshes 0, 1, 0,
            // and the list outlives the shape loop, so shapes with the same material share a
            // submesh.
            std::size_t sub = 0;
            for (; sub < materialOrder.size(); ++sub) {
                if (materialOrder[sub] == materialId) break;
            }
            if (sub == materialOrder.size()) {
                materialOrder.push_back(materialId);
                submeshes.emplace_back();
            }
            int corner[3];
            for (std::size_t k = 0; k < 3; ++k) {
                const tinyobj::index_t idx = mesh.indices[offset + k];
                // With 4 positions there are 12 floats: index 3 reads up to float 11 and passes,
                // index 4 would need float 14 and fails.
                if (idx.vertex_index < 0 || static_cast<std::size_t>(idx.vertex_index) * 3 + 2 >= attrib.vertices.size()) {
                    error = fmt::format("{}: face {} of '{}' refers to a missing vertex", name, f, shape.name);
                    return nullptr;
                }
                const auto key = std::make_tuple(idx.vertex_index, idx.normal_index, idx.texcoord_index);
                auto it = unique.find(key);
                if (it == unique.end()) {
                    const std::size_t v = static_cast<std::size_t>(idx.vertex_index) * 3;
                    positions.emplace_back(-attrib.vertices[v], attrib.vertices[v + 1], attrib.vertices[v + 2]);
                    if (idx.normal_index >= 0 && static_cast<std::size_t>(idx.normal_index) * 3 + 2 < attrib.normals.size()) {
                        const std::size_t n = static_cast<std::size_t>(idx.normal_index) * 3;
                        normals.emplace_back(-attrib.normals[n], attrib.normals[n + 1], attrib.normals[n + 2]);
                    } else {
                        // The placeholder keeps normals as long as positions; the cleared flag
                        // stops the list from being used.
                        allNormals = false;
                        normals.emplace_back(0.0f);
                    }
                    if (idx.texcoord_index >= 0 &&
                        static_cast<std::size_t>(idx.texcoord_index) * 2 + 1 < attrib.texcoords.size()) {
                        const std::size_t t = static_cast<std::size_t>(idx.texcoord_index) * 2;
                        uvs.emplace_back(attrib.texcoords[t], attrib.texcoords[t + 1]);
                    } else {
                        allUvs = false;
                        uvs.emplace_back(0.0f);
                    }
                    if (hasColors) {
                        colors.emplace_back(attrib.colors[v], attrib.colors[v + 1], attrib.colors[v + 2], 1.0f);
                    }
                    it = unique.emplace(key, static_cast<int>(positions.size()) - 1).first;
                }
                corner[k] = it->second;
            }
            // Mirroring x turns counter-clockwise fronts clockwise on screen only after reversing the order.
            submeshes[sub].insert(submeshes[sub].end(), {corner[0], corner[2], corner[1]});
            offset += 3;
        }
    }
    // Positions are added only when a triangle uses them, so a file with vertices but no faces
    // ends here too.
    if (positions.empty() || submeshes.empty()) {
        error = fmt::format("{}: no triangles", name);
        return nullptr;
    }
    // The mesh is named after the file without folder or extension: "models/crate.obj" gives
    // "crate".
    auto result = std::make_shared<Mesh>(std::filesystem::path(name).stem().string());
    result->SetVertices(positions);
    // All or nothing: one vertex without a texture coordinate drops them for the whole mesh.
    if (allUvs) result->SetUv(uvs);
    if (hasColors) result->SetColors(colors);
    result->SetSubMeshCount(static_cast<int>(submeshes.size()));
    for (std::size_t s = 0; s < submeshes.size(); ++s) result->SetTriangles(submeshes[s], static_cast<int>(s));
    if (allNormals) {
        result->SetNormals(normals);
    } else {
        // One missing normal replaces the file's other normals as well. This stays after
        // SetTriangles because computed normals depend on the triangles.
        result->RecalculateNormals();
    }
    return result;
}
} // namespace

std::shared_ptr<Mesh> ObjLoader::Load(const std::string& path, std::string& error) {
    // The error code overload keeps an unreadable path from throwing; it is reported as a missing
    // file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = fmt::format("{}: no such file", path);
        return nullptr;
    }
    tinyobj::ObjReader reader;
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.vertex_color = true;
    if (!reader.ParseFromFile(path, config)) {
        error = fmt::format("{}: {}", path, reader.Error().empty() ? "cannot parse" : reader.Error());
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    if (!reader.Warning().empty()) Log::Warning(fmt::format("{}: {}", path, reader.Warning()));
    return Build(reader, path, error);
}

// Takes the same steps as Load, but name stands in for the path in errors and in the mesh's name,
// and parser warnings are not logged.
std::shared_ptr<Mesh> ObjLoader::LoadFromString(const std::string& objText, const std::string& name,
                                                std::string& error) {
    tinyobj::ObjReader reader;
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.vertex_color = true;
    if (!reader.ParseFromString(objText, "", config)) {
        error = fmt::format("{}: {}", name, reader.Error().empty() ? "cannot parse" : reader.Error());
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    return Build(reader, name, error);
}

} // namespace engine
