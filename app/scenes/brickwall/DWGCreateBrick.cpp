/*
 * Lists the eight corners of the box, then copies them out face by face into 24 vertices and 36
 * triangle indices, and hands the finished mesh to the object's filter. Renderer and filter are
 * added only if absent, so a repeated call just replaces the mesh.
 */
#include "app/scenes/brickwall/DWGCreateBrick.h"

#include <array>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace app {

void DWGCreateBrick::CreateBrick(engine::SceneObject* newPiece, float length, float width, float height) {
    if (!newPiece) return;
    const float l = length * 0.5f, w = width * 0.5f, h = height * 0.5f;
    const std::array<glm::vec3, 8> p = {{{-l, -w, h}, {l, -w, h}, {l, -w, -h}, {-l, -w, -h},
                                         {-l, w, h}, {l, w, h}, {l, w, -h}, {-l, w, -h}}};
    struct Face {
        std::array<int, 4> corners;
        glm::vec3 normal;
    };
    // On the four side faces the first two corners are the upper ones (y = +w), matching v = 1 in
    // uvs, so the picture stands upright.
    const std::array<Face, 6> faces = {{{{0, 1, 2, 3}, {0, -1, 0}},
                                        {{7, 4, 0, 3}, {-1, 0, 0}},
                                        {{4, 5, 1, 0}, {0, 0, 1}},
                                        {{6, 7, 3, 2}, {0, 0, -1}},
                                        {{5, 6, 2, 1}, {1, 0, 0}},
                                        {{7, 6, 5, 4}, {0, 1, 0}}}};
    const std::array<glm::vec2, 4> uvs = {{{1, 1}, {0, 1}, {0, 0}, {1, 0}}};
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        for (std::size_t k = 0; k < 4; ++k) {
            vertices.push_back(p[static_cast<std::size_t>(faces[f].corners[k])]);
            normals.push_back(faces[f].normal);
            uv.push_back(uvs[k]);
        }
        const int b = static_cast<int>(4 * f);
        // The corner order makes both triangles face along the outward normal; reordering corners
        // would turn a face inward. For the second face b is 4, giving 7, 5, 4 and 7, 6, 5.
        triangles.insert(triangles.end(), {b + 3, b + 1, b, b + 3, b + 2, b + 1});
    }
    if (!newPiece->GetComponent<engine::MeshRenderer>()) newPiece->AddComponent<engine::MeshRenderer>();
    engine::MeshFilter* filter = newPiece->GetComponent<engine::MeshFilter>();
    if (!filter) filter = newPiece->AddComponent<engine::MeshFilter>();
    auto mesh = std::make_shared<engine::Mesh>("Brick");
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUv(uv);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    filter->SetSharedMesh(std::move(mesh));
}

}  // namespace app
