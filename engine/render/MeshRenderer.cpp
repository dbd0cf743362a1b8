#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

PELLAR_COMPONENT(MeshRenderer) {
    // The list lives in Renderer; name it as a member of this type for the registry.
    using Materials = std::vector<std::shared_ptr<Material>>;
    t.Field("materials", static_cast<Materials MeshRenderer::*>(&MeshRenderer::materials));
}

Mesh* MeshRenderer::RenderMesh() {
    MeshFilter* f = filter.Get();
    if (!f) {
        f = GetComponent<MeshFilter>();
        filter = f;
    }
    return f ? f->SharedMesh().get() : nullptr;
}

} // namespace engine
