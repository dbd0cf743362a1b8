/*
 * Lets many objects point at one mesh until GetMesh() swaps in a private copy on first use.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/render/Mesh.h"

namespace engine {

PELLAR_COMPONENT(MeshFilter) { t.Field("mesh", &MeshFilter::mesh); }

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
    // A newly assigned mesh counts as shared, so the next GetMesh() copies it.
    ownMesh = false;
}

Mesh* MeshFilter::GetMesh() {
    if (!mesh) return nullptr;
    if (!ownMesh) {
        mesh = std::make_shared<Mesh>(*mesh);
        ownMesh = true;
    }
    return mesh.get();
}

} // namespace engine
