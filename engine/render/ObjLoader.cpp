/*
 * Turns OBJ text into an engine Mesh in two stages: gather the text of the OBJ and its material
 * libraries, then convert tinyobjloader's result. LoadContent and Load differ only in how they
 * read a file and resolve a library's name; each passes that rule to Parse as a callback, so the
 * parsing and logging are shared. LoadFromString parses the text directly, with no library lookup,
 * and meets the other two again in Build. A failure returns nullptr with an error that starts with
 * the given path or name, and nothing is kept between calls.
 */
#include "engine/render/ObjLoader.h"

#include <fmt/format.h>
#include <tiny_obj_loader.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <map>
#include <tuple>

#include "engine/assets/Content.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"

namespace engine {

namespace {
// Walks the faces of all shapes once, filling one shared vertex list and an index list per
// material, and creates the Mesh only after the whole input has passed. Positions, normals and uvs
// grow together, so one index serves all three; colors does too when the file's colours are used.
std::shared_ptr<Mesh> Build(const tinyobj::ObjReader& reader, const std::string& name, std::string& error) {
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    bool allNormals = true, allUvs = true;
    const bool hasColors = !attrib.colors.empty() && attrib.colors.size() == attrib.vertices.size();
    // OBJ indexes position, normal and uv separately, while a mesh vertex has one index for all.
    // Each distinct triple therefore becomes one vertex: a cube corner shared by three faces with
    // different normals gives three vertices, and a repeated triple reuses the first. An absent
    // normal or uv has a negative index, which is part of the key as well.
    std::map<std::tuple<int, int, int>, int> unique;
    std::vector<int> materialOrder;  // OBJ material id per submesh
    std::vector<std::vector<int>> submeshes;

    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        const auto& mesh = shape.mesh;
        std::size_t offset = 0;
        for (std::size_t f = 0; f < mesh.num_face_vertices.size(); ++f) {
            const std::size_t count = mesh.num_face_vertices[f];
            if (count != 3) {  // triangulated on load; anything else is a degenerate face
                // The skipped face's indices must still be stepped over, or every later face of
                // this shape would read its corners from the wrong place. Skipping before the
                // submesh lookup also means a skipped face cannot create an empty submesh.
                offset += count;
                continue;
            }
            // Faces without a material have id -1 and share a submesh like any other id.
            const int materialId = f < mesh.material_ids.size() ? mesh.material_ids[f] : -1;
            // The position in materialOrder is the submesh index. Faces with ids 2, -1, 2 give
            // materialOrder {2, -1} and go to submeshes 0, 1, 0. The list outlives the shape loop,
            // so shapes using the same material share its submesh.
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
                // Vertices are flat x, y, z floats: index 1 reads elements 3 to 5, so at least 6
                // must exist. The negative test comes first because the cast would turn -1 into a
                // huge number. A bad position fails the load, since no triangle can be made
                // without it, whereas a bad normal or uv below only counts as missing.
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
                        // The normal's x is negated like the position's, so that it still points
                        // away from the mirrored surface.
                        normals.emplace_back(-attrib.normals[n], attrib.normals[n + 1], attrib.normals[n + 2]);
                    } else {
                        allNormals = false;
                        // The zero is a placeholder that keeps normals as long as positions; once
                        // allNormals is false, none of the collected normals reach the mesh.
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
                    // The new vertex was just appended to every list, so its index is the last
                    // one.
                    it = unique.emplace(key, static_cast<int>(positions.size()) - 1).first;
                }
                corner[k] = it->second;
            }
            // Mirroring x turns counter-clockwise fronts clockwise on screen only after reversing the order.
            submeshes[sub].insert(submeshes[sub].end(), {corner[0], corner[2], corner[1]});
            offset += 3;
        }
    }
    if (positions.empty() || submeshes.empty()) {
        error = fmt::format("{}: no triangles", name);
        return nullptr;
    }
    // The mesh is named after the file without folder and extension: "props/crate.obj" becomes
    // "crate".
    auto result = std::make_shared<Mesh>(std::filesystem::path(name).stem().string());
    result->SetVertices(positions);
    // Uvs are all or nothing: a single corner without one leaves the whole mesh without uvs, as
    // the placeholders would otherwise pass for real coordinates.
    if (allUvs) result->SetUv(uvs);
    if (hasColors) result->SetColors(colors);
    result->SetSubMeshCount(static_cast<int>(submeshes.size()));
    for (std::size_t s = 0; s < submeshes.size(); ++s) result->SetTriangles(submeshes[s], static_cast<int>(s));
    if (allNormals) {
        result->SetNormals(normals);
    } else {
        // One corner without a normal is enough to recompute them all. This comes last because the
        // normals are derived from the positions and triangles set above.
        result->RecalculateNormals();
    }
    return result;
}

// The names of the material libraries an OBJ names, in order.
std::vector<std::string> MaterialLibraries(const std::string& objText) {
    std::vector<std::string> names;
    std::istringstream lines(objText);
    std::string line;
    while (std::getline(lines, line)) {
        // Splitting on whitespace ignores indentation and the carriage return of Windows line
        // ends. One line may name several libraries: "mtllib a.mtl b.mtl" adds both.
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word != "mtllib") continue;
        while (words >> word) names.push_back(word);
    }
    return names;
}

// Parses objText with the material libraries read by readLibrary (name -> text, or nothing with why).
std::shared_ptr<Mesh> Parse(const std::string& objText, const std::string& name,
                            const std::function<std::optional<std::string>(const std::string&, std::string&)>& readLibrary,
                            std::string& error) {
    // All libraries are joined into one text, because the parser takes a single material string.
    // One that cannot be read fails the whole load.
    std::string materials;
    for (const std::string& library : MaterialLibraries(objText)) {
        std::string why;
        std::optional<std::string> text = readLibrary(library, why);
        if (!text) {
            error = fmt::format("{}: mtllib \"{}\": {}", name, library, why);
            return nullptr;
        }
        materials += *text;
        // Keeps the last line of a library that lacks a final newline from running into the first
        // line of the next.
        materials += '\n';
    }
    tinyobj::ObjReader reader;
    tinyobj::ObjReaderConfig config;
    // Polygons are split into triangles by the parser, which Build relies on: it drops faces with
    // any other corner count.
    config.triangulate = true;
    config.vertex_color = true;
    if (!reader.ParseFromString(objText, materials, config)) {
        error = fmt::format("{}: {}", name, reader.Error().empty() ? "cannot parse" : reader.Error());
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    // Warnings do not stop the load; they are logged under the mesh's name without their trailing
    // newlines.
    if (!reader.Warning().empty()) {
        std::string warning = reader.Warning();
        while (!warning.empty() && warning.back() == '\n') warning.pop_back();
        Log::Warning(fmt::format("{}: {}", name, warning));
    }
    return Build(reader, name, error);
}
} // namespace

std::shared_ptr<Mesh> ObjLoader::LoadContent(const std::string& contentPath, std::string& error) {
    std::string why;
    std::optional<std::string> text = Content::ReadFile(contentPath, &why);
    if (!text) {
        error = fmt::format("{}: {}", contentPath, why);
        return nullptr;
    }
    // Captures by reference, which is fine because Parse calls it only before returning. An empty
    // path from Sibling means the name was not accepted, and the read is then skipped.
    auto readLibrary = [&](const std::string& library, std::string& reason) -> std::optional<std::string> {
        const std::string path = Content::Sibling(contentPath, library, &reason);
        return path.empty() ? std::nullopt : Content::ReadFile(path, &reason);
    };
    return Parse(*text, contentPath, readLibrary, error);
}

std::shared_ptr<Mesh> ObjLoader::Load(const std::string& path, std::string& error) {
    std::string why;
    std::optional<std::string> text = FileUtil::Read(path, &why);
    if (!text) {
        error = fmt::format("{}: {}", path, why);
        return nullptr;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    auto readLibrary = [&](const std::string& library, std::string& reason) -> std::optional<std::string> {
        // Normalising first moves any ".." that climbs out to the front, so testing the first
        // element is enough: "sub/../a.mtl" becomes "a.mtl" and is read, while "sub/../../a.mtl"
        // becomes "../a.mtl" and is refused. The empty test must precede the dereference of
        // begin().
        const std::filesystem::path inside = std::filesystem::path(library).lexically_normal();
        if (inside.is_absolute() || inside.empty() || *inside.begin() == "..") {
            reason = "a material library outside the OBJ's folder";
            return std::nullopt;
        }
        return FileUtil::Read((folder / inside).string(), &reason);
    };
    return Parse(*text, path, readLibrary, error);
}

// Reads no files: name serves only for error messages and, through its stem, as the mesh's name.
// Parser warnings are not logged here, unlike in Parse.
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
