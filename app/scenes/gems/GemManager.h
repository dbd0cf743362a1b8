#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/scenes/gems/MeshObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class GraphicsBuffer;
class Transform;
}  // namespace engine

namespace app {

class GemObject;

// Packs every registered gem's mesh into the three buffers the gem shader traces ("_MeshObjects",
// "_Vertices", "_Indices") and gives each gem's renderer its index ("_MeshIndex"). The registry is the
// running engine's; the buffers are rebuilt in the update step after any registration change or
// movement of a gem, once however many changes came before. A disabled manager holds no buffers.
class GemManager : public engine::Behaviour {
public:
    static void RegisterObject(GemObject* obj);
    static void UnregisterObject(GemObject* obj);
    // The registry as it stands: gems in registration order (a gem's position is its mesh index),
    // the packed lists of the last rebuild, and whether the next update step rebuilds.
    static const std::vector<GemObject*>& GemObjects() { return R()._gemObjects; }
    static const std::vector<MeshObject>& MeshObjects() { return R()._meshObjects; }
    static const std::vector<glm::vec3>& Vertices() { return R()._vertices; }
    static const std::vector<std::int32_t>& Indices() { return R()._indices; }
    static bool NeedsRebuilding() { return R()._meshObjectsNeedRebuilding; }

    // This manager's buffers; null while their list is empty or the manager is disabled.
    const std::shared_ptr<engine::GraphicsBuffer>& MeshObjectBuffer() const { return _meshObjectBuffer; }
    const std::shared_ptr<engine::GraphicsBuffer>& VertexBuffer() const { return _vertexBuffer; }
    const std::shared_ptr<engine::GraphicsBuffer>& IndexBuffer() const { return _indexBuffer; }
    // Rebuilds done by this manager (benchmarks and tests).
    int RebuildCount() const { return rebuilds; }

    GemManager() = default;
    GemManager(const GemManager& other);
    ~GemManager() override;

    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Registry {
        std::vector<GemObject*> _gemObjects;
        std::vector<engine::Transform*> _transformsToWatch;
        std::vector<MeshObject> _meshObjects;
        std::vector<glm::vec3> _vertices;
        std::vector<std::int32_t> _indices;
        bool _meshObjectsNeedRebuilding = true;
    };
    static Registry& R();

    void Rebuild();
    void SetMaterialParameters();
    void ReleaseBuffers();
    void SaveScreenshot();

    std::shared_ptr<engine::GraphicsBuffer> _meshObjectBuffer;
    std::shared_ptr<engine::GraphicsBuffer> _vertexBuffer;
    std::shared_ptr<engine::GraphicsBuffer> _indexBuffer;
    engine::MaterialPropertyBlock block;  // reused, so setting the indices allocates nothing
    int rebuilds = 0;
};

}  // namespace app
