#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Material;
class Mesh;

// Base of everything cameras draw: the materials per submesh (shared, or this renderer's own copies)
// and a property block. A subclass supplies the mesh and the matrix; a mesh renderer takes them from its
// object, a particle renderer could build its mesh every frame.
class Renderer : public Behaviour {
public:
    // Every enabled renderer, in order of enabling (the scene renderer walks this, not the scene).
    static const std::vector<Renderer*>& AllEnabled();

    // Material i draws submesh i. Changing a shared material shows on every renderer that shares it.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    std::shared_ptr<Material> SharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copy of its first material (made on first use, replacing the shared one here
    // only); null without materials.
    Material* GetMaterial();
    // Copies of all materials, made on first use.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    bool HasOwnMaterials() const { return ownMaterials; }

    // Values that override the materials' for this renderer only; an empty block removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock; }
    const MaterialPropertyBlock* PropertyBlock() const { return propertyBlock.IsEmpty() ? nullptr : &propertyBlock; }

    // Called for each camera that is about to draw this renderer, before RenderMesh(), with the
    // camera's view (world to camera): geometry that faces the camera (particles) is built here.
    virtual void PrepareForCamera(const Matrix4x4& /*view*/) {}
    // What to draw: null when there is nothing.
    virtual Mesh* RenderMesh() { return nullptr; }
    virtual Matrix4x4 RenderMatrix() const;
    // World-space box around what RenderMesh() draws with RenderMatrix().
    Bounds WorldBounds();

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<std::shared_ptr<Material>> materials;

private:
    bool ownMaterials = false;
    MaterialPropertyBlock propertyBlock;
};

} // namespace engine
