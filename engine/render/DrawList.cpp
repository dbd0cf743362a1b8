#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Whether a world-space box lies wholly outside one of the clip-space planes of viewProjection.
bool OutsideFrustum(const Bounds& box, const glm::mat4& viewProjection) {
    const glm::vec3 lo = box.Min(), hi = box.Max();
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1.0f);
        const glm::vec4 c = viewProjection * corner;
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int n : outside) {
        if (n == 8) return true;
    }
    return false;
}

} // namespace

DrawList::DrawList() {
    cameras.reserve(8);
    items.reserve(256);
}

void DrawList::OrderCameras(const std::vector<Camera*>& all) {
    cameras.assign(all.begin(), all.end());
    // An insertion sort: few cameras, and unlike the standard stable sorts it needs no buffer.
    auto before = [](const Camera* a, const Camera* b) {
        const bool at = a->TargetTexture() != nullptr, bt = b->TargetTexture() != nullptr;
        if (at != bt) return at;
        return a->Depth() < b->Depth();
    };
    for (std::size_t i = 1; i < cameras.size(); ++i) {
        for (std::size_t j = i; j > 0 && before(cameras[j], cameras[j - 1]); --j) std::swap(cameras[j], cameras[j - 1]);
    }
}

void DrawList::Build(const Camera& camera, const Matrix4x4& view, const Matrix4x4& projection, Material& missing,
                     ShaderLibrary* shaders) {
    items.clear();
    const glm::mat4 viewProjection = projection.Glm() * view.Glm();
    const glm::vec3 eye = glm::vec3(glm::inverse(view.Glm())[3]);
    const int mask = camera.CullingMask();
    for (Renderer* r : Renderer::AllEnabled()) {
        const SceneObject* object = r->GetSceneObject();
        if (!object || object->layer < 0 || object->layer > 31 || !(mask & (1 << object->layer))) continue;
        r->PrepareForCamera(view);
        Mesh* mesh = r->RenderMesh();
        if (!mesh || mesh->SubMeshCount() == 0) continue;
        const Matrix4x4 matrix = r->RenderMatrix();
        const Bounds bounds = r->WorldBounds();
        if (OutsideFrustum(bounds, viewProjection)) continue;
        const glm::vec3 d = bounds.Center() - eye;
        const float distance = glm::dot(d, d);
        const auto& materials = r->SharedMaterials();
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            // Submeshes without a material of their own show the placeholder, as a missing shader does.
            Material* m = s < static_cast<int>(materials.size()) && materials[static_cast<std::size_t>(s)]
                              ? materials[static_cast<std::size_t>(s)].get()
                              : &missing;
            items.push_back({r, mesh, m, s, m->EffectiveQueue(shaders), distance, static_cast<int>(items.size()), matrix});
        }
    }
    // Ties keep the order of enabling, so equal frames draw alike (std::sort needs no buffer).
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) {
            return a.queue > LAST_OPAQUE_QUEUE ? a.distance > b.distance  // blended: far to near
                                               : a.distance < b.distance; // opaque: near to far
        }
        return a.order < b.order;
    });
}

} // namespace engine
