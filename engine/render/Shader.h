#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class ProgramCache;

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode { Back, Front, Off };

// Fixed-function state a shader draws with. Queues follow the usual bands: opaque geometry 2000, skies
// drawn right after the clear, transparent 3000 (drawn back to front after everything opaque).
struct RenderState {
    static constexpr int QUEUE_GEOMETRY = 2000;
    static constexpr int QUEUE_TRANSPARENT = 3000;
    int queue = QUEUE_GEOMETRY;
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    bool zTest = true;
    CullMode cull = CullMode::Back;
};

// GLSL ES 3.00 sources of a shader with its state and the defaults of its material properties.
// Vertex inputs are at fixed locations: 0 position, 1 normal, 2 uv, 3 colour. Uniforms named "pellar_*"
// are set by the renderer; every other uniform is a material property of the same name ("_Color",
// "_MainTex", "_MainTex_ST" for the texture's scale and offset, ...).
struct ShaderSource {
    std::string vertex;
    std::string fragment;
    RenderState state;
    std::vector<std::pair<std::string, glm::vec4>> defaults;
    // Reads structured buffers (storage blocks): a device without them draws with `fallback` instead.
    bool usesStorageBuffers = false;
    std::string fallback;
    // Further passes of the same shader (image effects blit with pass 1, 2, ...); this source is pass 0.
    std::vector<ShaderSource> passes;
};

// A linked GL program and what the renderer needs to feed it. Made by ShaderLibrary for the live device.
class Shader {
public:
    // Interned ids of property names: materials and property blocks key their values by these.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    // How the programs of a library were made: linked from their sources, or taken from the cache.
    struct ProgramStats {
        int linked = 0;
        int fromCache = 0;
    };

    // Compiles and links; nullptr on failure with error naming the shader, the stage and the compiler log.
    // With a cache, a stored program of the same sources and driver is taken instead, and a program
    // linked from its sources is stored; stats (when given) count which of the two each pass was.
    [[nodiscard]] static std::unique_ptr<Shader> Compile(const std::string& name, const ShaderSource& source,
                                                         std::string& error, const ProgramCache* cache = nullptr,
                                                         ProgramStats* stats = nullptr);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return name; }
    const RenderState& State() const { return state; }
    unsigned int Program() const { return program; }
    // Pass 0 is this shader itself; nullptr for a pass it does not have.
    Shader* Pass(int index);
    int PassCount() const { return 1 + static_cast<int>(extraPasses.size()); }

    enum class UniformKind { Float, Vec2, Vec3, Vec4, Int, Mat4, Texture };
    struct MaterialUniform {
        int location = -1;
        UniformKind kind = UniformKind::Float;
        int propertyId = -1;
        int textureUnit = -1;
        glm::vec4 defaultValue{0.0f};
    };
    const std::vector<MaterialUniform>& MaterialUniforms() const { return materialUniforms; }
    // Storage blocks (at the bindings their source gives them), fed from the buffer property of the
    // block's name.
    struct StorageBlock {
        int binding = 0;
        int propertyId = -1;
    };
    const std::vector<StorageBlock>& StorageBlocks() const { return storageBlocks; }

    // Locations of the renderer's own uniforms (-1 when the shader does not use one).
    struct Builtins {
        int objectToWorld = -1;   // pellar_ObjectToWorld
        int normalMatrix = -1;    // pellar_NormalMatrix (mat3)
        int matrixV = -1;         // pellar_MatrixV
        int matrixP = -1;         // pellar_MatrixP
        int matrixVP = -1;        // pellar_MatrixVP
        int invViewProj = -1;     // pellar_InvViewProj
        int cameraPos = -1;       // pellar_CameraPos (vec3)
        int time = -1;            // pellar_Time (t, sin t, cos t, frame)
        int ambient = -1;         // pellar_Ambient
        int dirLightCount = -1;   // pellar_DirLightCount
        int dirLightDir = -1;     // pellar_DirLightDir[]: direction the light travels
        int dirLightColor = -1;   // pellar_DirLightColor[]: colour times intensity
        int pointLightCount = -1; // pellar_PointLightCount
        int pointLightPos = -1;   // pellar_PointLightPos[]: xyz, w = range
        int pointLightColor = -1; // pellar_PointLightColor[]
    };
    const Builtins& BuiltinLocations() const { return builtins; }

    static constexpr int MAX_DIRECTIONAL_LIGHTS = 4;
    static constexpr int MAX_POINT_LIGHTS = 8;

private:
    Shader() = default;
    void Introspect(const ShaderSource& source);

    std::string name;
    RenderState state;
    unsigned int program = 0;
    std::uint64_t generation = 0;
    std::vector<MaterialUniform> materialUniforms;
    std::vector<StorageBlock> storageBlocks;
    Builtins builtins;
    std::vector<std::unique_ptr<Shader>> extraPasses;
};

} // namespace engine
