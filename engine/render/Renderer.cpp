/*
 * Keeps the list of enabled renderers that drawing walks, and each renderer's materials, which
 * stay shared until GetMaterials swaps in private copies. WorldBounds combines the mesh and matrix
 * a subclass supplies into a world-space box.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
// The list holds plain pointers, so a renderer must pass through OnDisable before it is destroyed.
std::vector<Renderer*>& EnabledRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
} // namespace

const std::vector<Renderer*>& Renderer::AllEnabled() { return EnabledRenderers(); }

void Renderer::OnEnable() {
    auto& list = EnabledRenderers();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Renderer::OnDisable() { std::erase(EnabledRenderers(), this); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials = std::move(list);
    ownMaterials = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials[0] = std::move(material);
    }
    // Clearing the flag makes the next GetMaterials copy every slot again, including slots that
    // already held private copies.
    ownMaterials = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    if (!ownMaterials) {
        for (auto& m : materials) {
            // Empty slots stay null, so submesh indices keep their meaning.
            if (m) m = std::make_shared<Material>(*m);
        }
        ownMaterials = true;
    }
    return materials;
}

Material* Renderer::GetMaterial() {
    const auto& list = GetMaterials();
    return list.empty() ? nullptr : list[0].get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock = block; }

Matrix4x4 Renderer::RenderMatrix() const { return GetTransform().LocalToWorldMatrix(); }

Bounds Renderer::WorldBounds() {
    Mesh* mesh = RenderMesh();
    if (!mesh) return Bounds(Vector3(RenderMatrix().GetColumn(3)), Vector3(0.0f));
    const Bounds local = mesh->GetBounds();
    const glm::mat4 m = RenderMatrix().Glm();
    // The box of the transformed box: centre moves, extents grow by the absolute rotation-scale part.
    const Vector3 center = Vector3(m * Vector4(local.Center(), 1.0f));
    const Vector3 e = local.Extents();
    Vector3 extents(0.0f);
    for (int row = 0; row < 3; ++row) {
        // glm indexes column first, so this sums one row. A quarter turn about z takes extents (2,
        // 1, 1) to (1, 2, 1).
        extents[row] = std::abs(m[0][row]) * e.x + std::abs(m[1][row]) * e.y + std::abs(m[2][row]) * e.z;
    }
    return Bounds(center, extents * 2.0f);
}

} // namespace engine
