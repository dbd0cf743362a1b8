/*
 * Assembles the scene shaders from shared GLSL text and registers each with its render state and
 * default values. A static initialiser calls Register, so the names are filled in during program
 * start-up, without any scene asking for them. Each entry goes through Make, which puts the
 * engine's headers before the stage text; lit shaders also get the lighting code in front of their
 * fragment stage.
 */
#include "app/scenes/effects/SceneShaders.h"

#include <string>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/ShaderLibrary.h"
#include "app/scenes/shaders/SceneGlsl.h"

namespace app {

namespace {

// `defaults` is taken by value and moved into the source, so a caller's const list is copied and
// can serve several shaders, as emissiveDefaults does below.
engine::ShaderSource Make(const char* vs, const std::string& fs, engine::RenderState state,
                          std::vector<std::pair<std::string, glm::vec4>> defaults) {
    engine::ShaderSource s;
    s.vertex = engine::BuiltinShaders::VertexHeader() + vs;
    s.fragment = engine::BuiltinShaders::FragmentHeader() + fs;
    s.state = state;
    s.defaults = std::move(defaults);
    return s;
}

// A fragment stage that reads the scene's lights.
std::string Lit(const char* fs) { return engine::BuiltinShaders::Lighting() + fs; }

// The bool exists only to give the call an initialiser to run in; its value is not read.
[[maybe_unused]] const bool sceneShadersRegistered = SceneShaders::Register();

}  // namespace

bool SceneShaders::Register() {
    engine::RenderState additive;
    additive.queue = engine::RenderState::QUEUE_TRANSPARENT;
    additive.blend = engine::BlendMode::Additive;
    // Additive particles leave depth alone, so one drawn earlier cannot hide another behind it.
    additive.zWrite = false;
    additive.cull = engine::CullMode::Off;
    // "_Affector" starts 10000 units up, far beyond the radius of 2, so particles near the origin
    // are not affected until a real point is set.
    engine::ShaderLibrary::RegisterSource(
        LIVING_PARTICLES,
        Make(glsl::LIVING_PARTICLES_VERT, glsl::LIVING_PARTICLES_FRAG, additive,
             {{"_Color", glm::vec4(1.0f)}, {"_Affector", glm::vec4(0.0f, 1e4f, 0.0f, 0.0f)},
              {"_AffectRadius", glm::vec4(2.0f)}, {"_AffectPush", glm::vec4(0.3f)},
              {"_AffectGlow", glm::vec4(2.0f)}, {"_AffectColor", glm::vec4(1.0f, 0.85f, 0.6f, 1.0f)}}));
    engine::RenderState blended;
    blended.queue = engine::RenderState::QUEUE_TRANSPARENT;
    blended.blend = engine::BlendMode::Alpha;
    blended.zWrite = false;
    const std::vector<std::pair<std::string, glm::vec4>> emissiveDefaults = {{"_Color", glm::vec4(1.0f)},
                                                                            {"_Heat", glm::vec4(0.6f)}};
    // Both emissive shaders use the same stages and defaults and differ only in render state: this
    // one takes the engine's default state, the next one blends by alpha and writes no depth.
    engine::ShaderLibrary::RegisterSource(EMISSIVE, Make(glsl::SURFACE_VERT, glsl::EMISSIVE_FRAG, engine::RenderState{}, emissiveDefaults));
    engine::ShaderLibrary::RegisterSource(EMISSIVE_TRANSPARENT, Make(glsl::SURFACE_VERT, glsl::EMISSIVE_FRAG, blended, emissiveDefaults));
    engine::RenderState bothFaces;
    // Cutting the liquid at its surface exposes the inside of the far wall; with back faces culled
    // there would be a hole where its top should appear.
    bothFaces.cull = engine::CullMode::Off;
    engine::ShaderLibrary::RegisterSource(
        LIQUID,
        Make(glsl::SURFACE_VERT, Lit(glsl::LIQUID_FRAG), bothFaces,
             {{"_Color", glm::vec4(0.9f, 0.3f, 0.5f, 1.0f)}, {"_TopColor", glm::vec4(1.0f, 0.6f, 0.75f, 1.0f)},
              {"_FoamColor", glm::vec4(1.0f, 0.9f, 0.95f, 1.0f)}, {"_FillAmount", glm::vec4(0.0f)},
              {"_FoamWidth", glm::vec4(0.03f)}, {"_WobbleX", glm::vec4(0.0f)}, {"_WobbleZ", glm::vec4(0.0f)}}));
    // The probe's picture and face matrices are not among these defaults, which hold vectors only.
    engine::ShaderLibrary::RegisterSource(
        REFLECTIVE, Make(glsl::SURFACE_VERT, Lit(glsl::REFLECTIVE_FRAG), engine::RenderState{},
                         {{"_Color", glm::vec4(1.0f)}, {"_Reflectivity", glm::vec4(0.4f)}}));
    engine::ShaderLibrary::RegisterSource(
        BRUSHED_METAL, Make(glsl::SURFACE_VERT, Lit(glsl::BRUSHED_METAL_FRAG), engine::RenderState{},
                            {{"_Color", glm::vec4(0.8f, 0.82f, 0.86f, 1.0f)}, {"_Roughness", glm::vec4(0.35f)},
                             {"_Reflection", glm::vec4(1.0f)}, {"_StudioRadius", glm::vec4(12.0f)}}));
    return true;
}

}  // namespace app
