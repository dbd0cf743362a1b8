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

// Packs every registered gem into the two buffers the gem shader traces ("_MeshObjects": its matrices;
// "_Facets": the planes of its mesh's faces, outward, each plane once) and gives each gem's renderer
// its index ("_MeshIndex") and the bounces of the current quality level ("_Bounces"). The registry is
// the running engine's; the records are repacked in the update step after any registration change or
// movement of a gem, once however many changes came before; a gem's facets are read from its mesh when
// the registry changes (a mesh that is not convex is said once: it is traced as the solid its facet
// planes enclose). A disabled manager holds no buffers.
class GemManager : public engine::Behaviour {
public:
    static void RegisterObject(GemObject* obj);
    static void UnregisterObject(GemObject* obj);
    // The registry as it stands: gems in registration order (a gem's position is its mesh index),
    // the packed lists of the last rebuild, and whether the next update step rebuilds.
    static const std::vector<GemObject*>& GemObjects() { return R()._gemObjects; }
    static const std::vector<MeshObject>& MeshObjects() { return R()._meshObjects; }
    static const std::vector<glm::vec4>& Facets() { return R()._facets; }
    static bool NeedsRebuilding() { return R()._meshObjectsNeedRebuilding; }

    // This manager's buffers; null while their list is empty or the manager is disabled.
    const std::shared_ptr<engine::GraphicsBuffer>& MeshObjectBuffer() const { return _meshObjectBuffer; }
    const std::shared_ptr<engine::GraphicsBuffer>& FacetBuffer() const { return _facetBuffer; }
    // Bounces traced at each quality level, from the lowest; levels above the last take the last.
    static constexpr int BOUNCES_BY_LEVEL[] = {1, 2, 4};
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
        std::vector<glm::vec4> _facets;
        bool _meshObjectsNeedRebuilding = true;
        bool _facetsNeedRebuilding = true;
    };
    static Registry& R();

    void Rebuild();
    void SetMaterialParameters();
    void ReleaseBuffers();
    void SaveScreenshot();

    std::shared_ptr<engine::GraphicsBuffer> _meshObjectBuffer;
    std::shared_ptr<engine::GraphicsBuffer> _facetBuffer;
    engine::MaterialPropertyBlock block;  // reused, so setting the indices allocates nothing
    int rebuilds = 0;
    unsigned int qualityVersion = 0;  // of the quality settings the blocks' bounces were set for
};

}  // namespace app
