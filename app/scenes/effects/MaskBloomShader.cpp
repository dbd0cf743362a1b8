/*
 * Builds the six-pass bloom shader and registers it under its name while static objects are
 * initialised. The passes share one fullscreen vertex stage, render state and set of defaults, and
 * differ only in their fragment text.
 */
#include "app/scenes/effects/MaskBloomShader.h"

#include <string>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/ShaderLibrary.h"
#include "app/scenes/shaders/SceneGlsl.h"

namespace app {

namespace {

engine::ShaderSource Pass(const std::string& fragment) {
    engine::ShaderSource s;
    s.vertex = engine::BuiltinShaders::FullscreenVertex();
    s.fragment = engine::BuiltinShaders::FragmentHeader() + fragment;
    s.state.zWrite = false;
    s.state.zTest = false;
    s.state.cull = engine::CullMode::Off;
    // MaskBloom::OnRenderImage sets only "_Intensity" and "_BlurTex", so threshold, knee and
    // spread stay at these values unless something else sets them on the material.
    s.defaults = {{"_Threshold", glm::vec4(0.7f)}, {"_Knee", glm::vec4(0.3f)}, {"_Spread", glm::vec4(1.0f)},
                  {"_Intensity", glm::vec4(1.0f)}};
    return s;
}

[[maybe_unused]] const bool maskBloomRegistered = [] {
    engine::ShaderLibrary::RegisterSource(MaskBloomShader::NAME, MaskBloomShader::Source());
    return true;
}();

}  // namespace

engine::ShaderSource MaskBloomShader::Source() {
    // The returned source is itself pass 0 and `passes` holds passes 1 to 5, so their order must
    // match the PASS_ constants in MaskBloom.cpp.
    engine::ShaderSource shader = Pass(glsl::MASK_BLOOM_DOWNSAMPLE_FRAG);
    shader.passes = {Pass(glsl::MASK_BLOOM_MASK_FRAG), Pass(std::string("#define BLUR_AXIS vec2(1.0, 0.0)\n") + glsl::MASK_BLOOM_BLUR_FRAG),
                     Pass(std::string("#define BLUR_AXIS vec2(0.0, 1.0)\n") + glsl::MASK_BLOOM_BLUR_FRAG), Pass(glsl::MASK_BLOOM_SCREEN_FRAG),
                     Pass(glsl::MASK_BLOOM_ADD_FRAG)};
    return shader;
}

}  // namespace app
