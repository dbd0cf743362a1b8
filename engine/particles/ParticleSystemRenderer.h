#pragma once
#include <memory>
#include <vector>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

// Billboards face the camera; stretched billboards lie along the particle's velocity, longer the
// faster it goes; meshes draw a copy of the mesh per particle.
enum class ParticleSystemRenderMode { Billboard, Stretch, Mesh };
template <>
struct EnumNames<ParticleSystemRenderMode> {
    static constexpr std::pair<ParticleSystemRenderMode, const char*> values[] = {
        {ParticleSystemRenderMode::Billboard, "Billboard"},
        {ParticleSystemRenderMode::Stretch, "Stretch"},
        {ParticleSystemRenderMode::Mesh, "Mesh"}};
};

// Auto sorts back to front when the material blends by alpha (additive light needs no order).
enum class ParticleSystemSortMode { Auto, None, Distance };
template <>
struct EnumNames<ParticleSystemSortMode> {
    static constexpr std::pair<ParticleSystemSortMode, const char*> values[] = {
        {ParticleSystemSortMode::Auto, "Auto"},
        {ParticleSystemSortMode::None, "None"},
        {ParticleSystemSortMode::Distance, "Distance"}};
};

// Draws the particles of the ParticleSystem on its object in one draw: the geometry of every live
// particle is written for each camera into one mesh (in world space) whose buffers keep their size,
// so a steady frame allocates nothing. The texture sheet module picks each particle's tile.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderMode RenderMode() const { return renderMode; }
    void SetRenderMode(ParticleSystemRenderMode m) { renderMode = m; }
    ParticleSystemSortMode SortMode() const { return sortMode; }
    void SetSortMode(ParticleSystemSortMode m) { sortMode = m; }
    const std::shared_ptr<Mesh>& ParticleMesh() const { return particleMesh; }
    void SetParticleMesh(std::shared_ptr<Mesh> m) { particleMesh = std::move(m); }
    float LengthScale() const { return lengthScale; }
    void SetLengthScale(float s) { lengthScale = s; }
    float VelocityScale() const { return velocityScale; }
    void SetVelocityScale(float s) { velocityScale = s; }

    void PrepareForCamera(const Matrix4x4& view) override;
    Mesh* RenderMesh() override { return built ? &geometry : nullptr; }
    Matrix4x4 RenderMatrix() const override { return Matrix4x4::Identity(); }

private:
    PELLAR_FIELDS_FRIEND(ParticleSystemRenderer);
    bool SortsByDistance();

    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    ParticleSystemSortMode sortMode = ParticleSystemSortMode::Auto;
    std::shared_ptr<Mesh> particleMesh;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;

    Ref<ParticleSystem> system;
    Mesh geometry{"Particles"};
    bool built = false;
    int indexedParticles = -1;  // particles the index stream was written for
    ParticleSystemRenderMode indexedMode = ParticleSystemRenderMode::Billboard;
    std::vector<int> order;
    std::vector<float> depth;
};

}  // namespace engine
