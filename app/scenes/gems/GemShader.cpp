#include "app/scenes/gems/GemShader.h"

#include <string>

#include "app/scenes/shaders/SceneGlsl.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/ShaderLibrary.h"

namespace app {

namespace {

// Storage buffers need GLSL ES 3.10, and both stages of a program share one version.
constexpr const char* GEM_GLSL_VERSION = "#version 310 es\nprecision highp float;\nprecision highp int;\n";

[[maybe_unused]] const bool gemShaderRegistered = [] {
    engine::ShaderLibrary::RegisterSource(GemShader::NAME, GemShader::Source());
    return true;
}();

}  // namespace

engine::ShaderSource GemShader::Source() {
    engine::ShaderSource s;
    s.vertex = std::string(GEM_GLSL_VERSION) + glsl::GEM_VERT;
    s.fragment = std::string(GEM_GLSL_VERSION) + "#define MAX_BOUNCES " + std::to_string(MAX_BOUNCES) + "\nout vec4 pellar_FragColor;\n" +
                 engine::BuiltinShaders::Lighting() + glsl::GEM_FRAG;
    s.usesStorageBuffers = true;
    s.fallback = "Lit";
    s.defaults = {{"_Color", glm::vec4(1.0f)},
                  {"_IOR", glm::vec4(2.42f)},
                  {"_Dispersion", glm::vec4(0.045f)},
                  {"_Absorption", glm::vec4(0.6f)},
                  {"_Bounces", glm::vec4(static_cast<float>(MAX_BOUNCES))},
                  {"_EnvTop", glm::vec4(0.5f, 0.52f, 0.6f, 1.0f)},
                  {"_EnvBottom", glm::vec4(0.02f, 0.02f, 0.04f, 1.0f)},
                  {"_Sparkle", glm::vec4(14.0f)}};
    return s;
}

}  // namespace app
