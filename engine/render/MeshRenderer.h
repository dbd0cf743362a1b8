#pragma once
#include "engine/core/FieldsFriend.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object with the renderer's materials.
class MeshRenderer : public Renderer {
public:
    Mesh* RenderMesh() override;

private:
    PELLAR_FIELDS_FRIEND(MeshRenderer);
    Ref<MeshFilter> filter;  // found on first draw; found again if it goes
};

} // namespace engine
