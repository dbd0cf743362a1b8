#include "app/scenes/gems/GemManager.h"

#include <algorithm>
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
#include "engine/render/SceneRenderer.h"

namespace app {

namespace {

constexpr int MESH_OBJECT_STRIDE = static_cast<int>(sizeof(MeshObject));
constexpr int VERTEX_STRIDE = 12;
constexpr int INDEX_STRIDE = 4;
static_assert(sizeof(glm::vec3) == VERTEX_STRIDE && sizeof(std::int32_t) == INDEX_STRIDE);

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
}

void GemManager::UnregisterObject(GemObject* obj) {
    Registry& r = R();
    const auto it = std::find(r._gemObjects.begin(), r._gemObjects.end(), obj);
    if (it == r._gemObjects.end()) return;
    const auto at = it - r._gemObjects.begin();
    r._gemObjects.erase(it);
    r._transformsToWatch.erase(r._transformsToWatch.begin() + at);
    r._meshObjectsNeedRebuilding = true;
}

GemManager::GemManager(const GemManager& other) : engine::Behaviour(other) {}

GemManager::~GemManager() { ReleaseBuffers(); }

void GemManager::OnEnable() {
    // Back from being disabled it has no buffers: build them in the next step rather than wait for a
    // gem to change.
    R()._meshObjectsNeedRebuilding = true;
}

void GemManager::OnDisable() { ReleaseBuffers(); }

void GemManager::ReleaseBuffers() {
    for (auto* buffer : {&_meshObjectBuffer, &_vertexBuffer, &_indexBuffer}) {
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
    if (r._meshObjectsNeedRebuilding) {
        Rebuild();
        SetMaterialParameters();
        r._meshObjectsNeedRebuilding = false;
    }
}

void GemManager::Rebuild() {
    Registry& r = R();
    r._meshObjects.clear();
    r._vertices.clear();
    r._indices.clear();
    for (GemObject* gem : r._gemObjects) {
        const auto* filter = gem->GetComponent<engine::MeshFilter>();
        const engine::Mesh* mesh = filter ? filter->SharedMesh().get() : nullptr;
        const auto indicesOffset = static_cast<std::int32_t>(r._indices.size());
        if (mesh && mesh->SubMeshCount() > 0) {
            const auto firstVertex = static_cast<std::int32_t>(r._vertices.size());
            r._vertices.insert(r._vertices.end(), mesh->Vertices().begin(), mesh->Vertices().end());
            for (const std::uint32_t index : mesh->SubMeshIndices(0)) {
                r._indices.push_back(static_cast<std::int32_t>(index) + firstVertex);
            }
        } else {
            // It keeps its place (and so every later gem's index) but has nothing to trace.
            engine::LogOnce::Warning(fmt::format("gem-no-mesh:{}", static_cast<const void*>(gem)),
                                     fmt::format("GemManager: gem '{}' has no mesh to trace", gem->Name()));
        }
        const auto count = static_cast<std::int32_t>(r._indices.size()) - indicesOffset;
        r._meshObjects.push_back({gem->GetTransform().LocalToWorldMatrix().Glm(), indicesOffset, count});
    }
    UpdateBuffer(_meshObjectBuffer, r._meshObjects, MESH_OBJECT_STRIDE);
    UpdateBuffer(_vertexBuffer, r._vertices, VERTEX_STRIDE);
    UpdateBuffer(_indexBuffer, r._indices, INDEX_STRIDE);
    ++rebuilds;
}

void GemManager::SetMaterialParameters() {
    const Registry& r = R();
    for (std::size_t i = 0; i < r._gemObjects.size(); ++i) {
        auto* renderer = r._gemObjects[i]->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        if (engine::Material* material = renderer->SharedMaterial().get()) {
            material->SetBuffer("_MeshObjects", _meshObjectBuffer);
            material->SetBuffer("_Vertices", _vertexBuffer);
            material->SetBuffer("_Indices", _indexBuffer);
        }
        renderer->GetPropertyBlock(block);
        block.SetInt("_MeshIndex", static_cast<int>(i));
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
