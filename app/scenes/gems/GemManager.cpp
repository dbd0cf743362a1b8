#include "app/scenes/gems/GemManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <filesystem>
#include <span>

#include <fmt/format.h>

#include "app/scenes/gems/GemObject.h"
#include "engine/core/Application.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/LogOnce.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SceneRenderer.h"

namespace app {

namespace {

constexpr int MESH_OBJECT_STRIDE = static_cast<int>(sizeof(MeshObject));
constexpr int FACET_STRIDE = 16;
static_assert(sizeof(glm::vec4) == FACET_STRIDE);

// The planes of a gem's mesh (its first submesh), each as its outward unit normal and its distance from
// the origin (outward: away from the middle of the vertices, which is inside a convex solid), each
// plane once. A facet that is not quite flat (a quad split along a valley into two triangles) gives
// two planes whose union, not intersection, is the solid there: these come as folds, in pairs after
// the planes that stand alone. Returns false when a vertex lies outside the solid so described: the
// mesh is not convex.
bool AppendFacets(const engine::Mesh& mesh, std::vector<glm::vec4>& facets, std::int32_t& planes, std::int32_t& folds) {
    planes = folds = 0;
    const std::vector<glm::vec3>& vertices = mesh.Vertices();
    const std::span<const std::uint32_t> indices = mesh.SubMeshIndices(0);
    if (vertices.empty() || indices.size() < 3) return true;
    glm::vec3 middle(0.0f);
    for (const glm::vec3& v : vertices) middle += v;
    middle /= static_cast<float>(vertices.size());
    float radius = 0.0f;
    for (const glm::vec3& v : vertices) radius = std::max(radius, glm::length(v - middle));
    const float near = 1e-4f * radius;

    struct Triangle {
        glm::vec3 corner[3];
        int plane;
    };
    std::vector<Triangle> triangles;
    std::vector<glm::vec4> found;
    for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
        if (indices[k] >= vertices.size() || indices[k + 1] >= vertices.size() || indices[k + 2] >= vertices.size()) continue;
        const Triangle t{{vertices[indices[k]], vertices[indices[k + 1]], vertices[indices[k + 2]]}, -1};
        glm::vec3 n = glm::cross(t.corner[1] - t.corner[0], t.corner[2] - t.corner[0]);
        const float length = glm::length(n);
        if (!(length > 1e-12f)) continue;  // a sliver with no plane
        n /= length;
        float d = glm::dot(n, t.corner[0]);
        if (glm::dot(n, middle) > d) {
            n = -n;
            d = -d;
        }
        const auto same = [&](const glm::vec4& f) { return glm::dot(glm::vec3(f), n) > 1.0f - 1e-5f && std::abs(f.w - d) < near; };
        const auto at = std::find_if(found.begin(), found.end(), same);
        triangles.push_back(t);
        triangles.back().plane = static_cast<int>(at - found.begin());
        if (at == found.end()) found.emplace_back(n, d);
    }
    const auto outside = [](const glm::vec4& f, const glm::vec3& v) { return glm::dot(glm::vec3(f), v) - f.w; };
    // Folds: two triangles of different planes along one edge, each with its far corner beyond the
    // other's plane.
    std::vector<int> partner(found.size(), -1);
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        for (std::size_t j = i + 1; j < triangles.size(); ++j) {
            const Triangle &a = triangles[i], &b = triangles[j];
            if (a.plane == b.plane || partner[static_cast<std::size_t>(a.plane)] >= 0 ||
                partner[static_cast<std::size_t>(b.plane)] >= 0)
                continue;
            int shared = 0;
            glm::vec3 farB = b.corner[0];
            for (const glm::vec3& q : b.corner) {
                const bool onA = std::any_of(std::begin(a.corner), std::end(a.corner),
                                             [&](const glm::vec3& p) { return glm::length(p - q) < near; });
                shared += onA;
                if (!onA) farB = q;
            }
            if (shared == 2 && outside(found[static_cast<std::size_t>(a.plane)], farB) > near) {
                partner[static_cast<std::size_t>(a.plane)] = b.plane;
                partner[static_cast<std::size_t>(b.plane)] = a.plane;
            }
        }
    }
    const std::size_t first = facets.size();
    for (std::size_t p = 0; p < found.size(); ++p)
        if (partner[p] < 0) facets.push_back(found[p]);
    planes = static_cast<std::int32_t>(facets.size() - first);
    for (std::size_t p = 0; p < found.size(); ++p) {
        if (partner[p] <= static_cast<int>(p)) continue;
        facets.push_back(found[p]);
        facets.push_back(found[static_cast<std::size_t>(partner[p])]);
        ++folds;
    }
    const float tolerance = 1e-2f * radius;  // a hundredth of its size: too little to see
    for (const glm::vec3& v : vertices) {
        for (std::size_t f = first; f < first + static_cast<std::size_t>(planes); ++f)
            if (outside(facets[f], v) > tolerance) return false;
        for (std::size_t f = first + static_cast<std::size_t>(planes); f < facets.size(); f += 2)
            if (std::min(outside(facets[f], v), outside(facets[f + 1], v)) > tolerance) return false;
    }
    return true;
}

// Brings one buffer in line with its list: gone when the list is empty, re-created only when the
// element count or size changed, otherwise the new contents uploaded into it.
template <class T>
void UpdateBuffer(std::shared_ptr<engine::GraphicsBuffer>& buffer, const std::vector<T>& list, int stride) {
    const int length = static_cast<int>(list.size());
    if (buffer && (list.empty() || buffer->Count() != length || buffer->Stride() != stride)) {
        buffer->Release();
        buffer.reset();
    }
    if (list.empty()) return;
    if (!buffer) buffer = std::make_shared<engine::GraphicsBuffer>(length, stride);
    buffer->SetData(std::span<const T>(list));
}

}  // namespace

GemManager::Registry& GemManager::R() { return engine::EngineContext::Current().Part<Registry>(); }

void GemManager::RegisterObject(GemObject* obj) {
    if (!obj) return;
    Registry& r = R();
    r._gemObjects.push_back(obj);
    r._transformsToWatch.push_back(&obj->GetTransform());
    r._meshObjectsNeedRebuilding = true;
    r._facetsNeedRebuilding = true;
}

void GemManager::UnregisterObject(GemObject* obj) {
    Registry& r = R();
    const auto it = std::find(r._gemObjects.begin(), r._gemObjects.end(), obj);
    if (it == r._gemObjects.end()) return;
    const auto at = it - r._gemObjects.begin();
    r._gemObjects.erase(it);
    r._transformsToWatch.erase(r._transformsToWatch.begin() + at);
    r._meshObjectsNeedRebuilding = true;
    r._facetsNeedRebuilding = true;
}

GemManager::GemManager(const GemManager& other) : engine::Behaviour(other) {}

GemManager::~GemManager() { ReleaseBuffers(); }

void GemManager::OnEnable() {
    // Back from being disabled it has no buffers: build them in the next step rather than wait for a
    // gem to change.
    R()._meshObjectsNeedRebuilding = true;
    R()._facetsNeedRebuilding = true;
}

void GemManager::OnDisable() { ReleaseBuffers(); }

void GemManager::ReleaseBuffers() {
    for (auto* buffer : {&_meshObjectBuffer, &_facetBuffer}) {
        if (*buffer) (*buffer)->Release();
        buffer->reset();
    }
}

void GemManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F12)) SaveScreenshot();
    Registry& r = R();
    for (engine::Transform* t : r._transformsToWatch) {
        if (t->HasChanged()) {
            r._meshObjectsNeedRebuilding = true;
            t->SetHasChanged(false);
        }
    }
    const unsigned int quality = engine::QualitySettings::Current().Version();
    if (r._meshObjectsNeedRebuilding || quality != qualityVersion) {
        if (r._meshObjectsNeedRebuilding) Rebuild();
        SetMaterialParameters();
        r._meshObjectsNeedRebuilding = false;
        qualityVersion = quality;
    }
}

void GemManager::Rebuild() {
    Registry& r = R();
    const bool facetsToo = r._facetsNeedRebuilding || !_facetBuffer;
    if (facetsToo) r._facets.clear();
    r._meshObjects.resize(r._gemObjects.size());
    for (std::size_t i = 0; i < r._gemObjects.size(); ++i) {
        GemObject* gem = r._gemObjects[i];
        MeshObject& record = r._meshObjects[i];
        record.localToWorldMatrix = gem->GetTransform().LocalToWorldMatrix().Glm();
        record.worldToLocalMatrix = glm::inverse(record.localToWorldMatrix);
        if (!facetsToo) continue;
        const auto* filter = gem->GetComponent<engine::MeshFilter>();
        const engine::Mesh* mesh = filter ? filter->SharedMesh().get() : nullptr;
        record.facetsOffset = static_cast<std::int32_t>(r._facets.size());
        record.facetsCount = record.foldsCount = 0;
        if (mesh && mesh->SubMeshCount() > 0) {
            if (!AppendFacets(*mesh, r._facets, record.facetsCount, record.foldsCount)) {
                engine::LogOnce::Warning(
                    fmt::format("gem-not-convex:{}", static_cast<const void*>(gem)),
                    fmt::format("GemManager: gem '{}' has a mesh that is not convex; it is traced as the solid "
                                "its facet planes enclose",
                                gem->Name()));
            }
        } else {
            // It keeps its place (and so every later gem's index) but has nothing to trace.
            engine::LogOnce::Warning(fmt::format("gem-no-mesh:{}", static_cast<const void*>(gem)),
                                     fmt::format("GemManager: gem '{}' has no mesh to trace", gem->Name()));
        }
    }
    UpdateBuffer(_meshObjectBuffer, r._meshObjects, MESH_OBJECT_STRIDE);
    if (facetsToo) UpdateBuffer(_facetBuffer, r._facets, FACET_STRIDE);
    r._facetsNeedRebuilding = false;
    ++rebuilds;
}

void GemManager::SetMaterialParameters() {
    const Registry& r = R();
    constexpr int LAST = static_cast<int>(std::size(BOUNCES_BY_LEVEL)) - 1;
    const int bounces = BOUNCES_BY_LEVEL[std::clamp(engine::QualitySettings::Current().GetQualityLevel(), 0, LAST)];
    for (std::size_t i = 0; i < r._gemObjects.size(); ++i) {
        auto* renderer = r._gemObjects[i]->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        if (engine::Material* material = renderer->SharedMaterial().get()) {
            material->SetBuffer("_MeshObjects", _meshObjectBuffer);
            material->SetBuffer("_Facets", _facetBuffer);
        }
        renderer->GetPropertyBlock(block);
        block.SetInt("_MeshIndex", static_cast<int>(i));
        block.SetInt("_Bounces", bounces);
        renderer->SetPropertyBlock(block);
    }
}

void GemManager::SaveScreenshot() {
    engine::SceneRenderer* renderer = engine::SceneRenderer::Current();
    if (!renderer) return;
    // Relative to the app's data folder: the desktop's working directory could be anywhere.
    const std::filesystem::path folder = std::filesystem::path(engine::Application::PersistentDataPath()) / "Screenshot";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (folder / fmt::format("{}.png", engine::Time::TimeSinceStart())).string();
    std::string error;
    if (!renderer->SaveScreenshot(path, error)) engine::Log::Warning("GemManager: " + error);
}

PELLAR_COMPONENT(GemManager) {}

}  // namespace app
