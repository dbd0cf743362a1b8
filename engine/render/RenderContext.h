#pragma once
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/RenderBackend.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {

class GraphicsBuffer;
class GraphicsDevice;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTexture;
class Shader;
class Texture;

// A light as the shaders see it.
struct LightData {
    enum class Kind { Directional, Point };
    Kind kind = Kind::Directional;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // directional: the way the light travels (the light's forward)
    glm::vec3 position{0.0f};               // point
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;                    // point: no light beyond this distance
};

// Immediate drawing for one device, through its backend: passes into the back buffer or a render texture, meshes with
// materials, skyboxes and full-screen blits. The scene renderer decides what to draw and in which order;
// this class only draws it. Main thread only.
class RenderContext {
public:
    explicit RenderContext(GraphicsDevice& device);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    GraphicsDevice& Device() { return device; }
    RenderBackend& Backend() { return backend; }
    ShaderLibrary& Shaders() { return shaders; }

    // Starts drawing into target (nullptr: the back buffer) within viewport. Returns false, drawing
    // nothing until the next pass, when the viewport has no area or a matrix is not finite.
    bool BeginPass(RenderTexture* target, PixelRect viewport, const glm::mat4& view, const glm::mat4& projection);
    void EndPass();
    bool InPass() const { return inPass; }

    // Clears the pass's viewport only.
    void Clear(bool color, bool depth, glm::vec4 clearColor);
    // Fills the viewport with a sky material seen through the pass's view and projection.
    void DrawSkybox(Material& material);
    // Lights for the draws that follow (more than the shader limits are ignored).
    void SetLights(std::span<const LightData> lights, glm::vec4 ambient);
    // pellar_Time = (t, sin t, cos t, frame count).
    void SetTime(float seconds, int frame);

    void DrawMesh(Mesh& mesh, int submesh, Material& material, const glm::mat4& objectToWorld,
                  const MaterialPropertyBlock* block = nullptr);

    // Full-screen copy of source into target (nullptr: the back buffer) through pass `pass` of material's
    // shader, which reads "_MainTex"; a plain copy without material. A pass the shader does not have
    // draws nothing (said once). Ends a pass in progress.
    void Blit(Texture& source, RenderTexture* target, Material* material = nullptr, int pass = 0);
    // The same into a rectangle of target only (a camera's viewport).
    void Blit(Texture& source, RenderTexture* target, PixelRect rect, Material* material = nullptr, int pass = 0);

    int DrawCalls() const { return drawCalls; }
    void ResetStats() { drawCalls = 0; }
    // Draws made outside this class on the same device (UI batches) count in the same tally.
    void CountDrawCalls(int n) { drawCalls += n; }

    static bool IsFinite(const glm::mat4& m);
    // Matrix that takes object-space normals to world space, up to a positive factor; defined for any
    // finite model matrix, including a singular one.
    static glm::mat3 NormalMatrix(const glm::mat4& objectToWorld);

private:
    void BindTarget(RenderTexture* target);
    bool UseShader(Shader& shader);
    void ApplyState(const Shader& shader);
    void SetMaterialUniforms(Shader& shader, const Material* material, const MaterialPropertyBlock* block);
    void SetLightUniforms(const Shader& shader);
    void SetPassUniforms(const Shader& shader);

    GraphicsDevice& device;
    RenderBackend& backend;
    ShaderLibrary shaders;
    // Bound for a storage block whose buffer is absent or released: reads give zeros, not garbage.
    std::unique_ptr<GraphicsBuffer> emptyBuffer;

    bool inPass = false;
    RenderTexture* target = nullptr;
    PixelRect viewport;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::mat4 inverseViewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};

    glm::vec4 ambient{0.0f};
    int dirCount = 0;
    int pointCount = 0;
    glm::vec4 dirDir[Shader::MAX_DIRECTIONAL_LIGHTS]{};
    glm::vec4 dirColor[Shader::MAX_DIRECTIONAL_LIGHTS]{};
    glm::vec4 pointPos[Shader::MAX_POINT_LIGHTS]{};
    glm::vec4 pointColor[Shader::MAX_POINT_LIGHTS]{};
    glm::vec4 time{0.0f};

    int drawCalls = 0;
};

} // namespace engine
