/*
 * Holds the GLSL fragment code of the bloom passes and assembles it into one ShaderSource. Pass
 * wraps a fragment with the shared vertex stage, render state and defaults; Source strings the
 * passes together in the order MaskBloom addresses them by number. A static initialiser registers
 * the result under NAME, the name a MaskBloom's `shader` setting has to carry to find it.
 */
#include "app/scenes/MaskBloomShader.h"

#include <string>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/ShaderLibrary.h"

namespace app {

namespace {

// The offsets are in texels of the image being read, not of the one being written. Four taps at a
// quarter each leave a flat area's brightness unchanged.
const char* DOWNSAMPLE_FS = R"(
uniform sampler2D _MainTex;
in vec2 vUv;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec4 sum = texture(_MainTex, vUv + texel * vec2(-0.5, -0.5)) + texture(_MainTex, vUv + texel * vec2(0.5, -0.5)) +
               texture(_MainTex, vUv + texel * vec2(-0.5, 0.5)) + texture(_MainTex, vUv + texel * vec2(0.5, 0.5));
    pellar_FragColor = sum * 0.25;
}
)";

// With threshold 0.7 and knee 0.3, a luma of 0.85 is halfway up the ramp and keeps half its
// colour; 1.0 keeps all of it. The 1e-4 floor keeps the two smoothstep edges apart, as GLSL leaves
// equal edges undefined.
const char* MASK_FS = R"(
uniform sampler2D _MainTex;
uniform float _Threshold;
uniform float _Knee;
in vec2 vUv;
void main() {
    vec4 c = texture(_MainTex, vUv);
    float luma = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    float mask = smoothstep(_Threshold, _Threshold + max(_Knee, 1e-4), luma);
    pellar_FragColor = vec4(c.rgb * mask, 1.0);
}
)";

// Weights of a 9-tap Gaussian folded into five bilinear taps (centre, then two pairs).
const char* BLUR_FS = R"(
uniform sampler2D _MainTex;
uniform float _Spread;
in vec2 vUv;
void main() {
    vec2 step = BLUR_AXIS * _Spread / vec2(textureSize(_MainTex, 0));
    vec4 c = texture(_MainTex, vUv) * 0.2270270270;
    c += (texture(_MainTex, vUv + step * 1.3846153846) + texture(_MainTex, vUv - step * 1.3846153846)) * 0.3162162162;
    c += (texture(_MainTex, vUv + step * 3.2307692308) + texture(_MainTex, vUv - step * 3.2307692308)) * 0.0702702703;
    pellar_FragColor = c;
}
)";

// Source 0.8 with bloom 0.5 gives 1 - 0.2 x 0.5 = 0.9. Bloom is clamped so that a high intensity
// cannot turn its factor negative.
const char* SCREEN_FS = R"(
uniform sampler2D _MainTex;
uniform sampler2D _BlurTex;
uniform float _Intensity;
in vec2 vUv;
void main() {
    vec4 source = texture(_MainTex, vUv);
    vec3 bloom = clamp(texture(_BlurTex, vUv).rgb * _Intensity, 0.0, 1.0);
    pellar_FragColor = vec4(1.0 - (1.0 - source.rgb) * (1.0 - bloom), source.a);
}
)";

// Nothing is clamped here: source 0.8 plus bloom 0.5 writes 1.3, and what becomes of it depends on
// the target's format.
const char* ADD_FS = R"(
uniform sampler2D _MainTex;
uniform sampler2D _BlurTex;
uniform float _Intensity;
in vec2 vUv;
void main() {
    vec4 source = texture(_MainTex, vUv);
    pellar_FragColor = vec4(source.rgb + texture(_BlurTex, vUv).rgb * _Intensity, source.a);
}
)";

engine::ShaderSource Pass(const std::string& fragment) {
    engine::ShaderSource s;
    s.vertex = engine::BuiltinShaders::FullscreenVertex();
    s.fragment = engine::BuiltinShaders::FragmentHeader() + fragment;
    s.state.zWrite = false;
    s.state.zTest = false;
    s.state.cull = engine::CullMode::Off;
    // Of these, MaskBloom itself sets only "_Intensity".
    s.defaults = {{"_Threshold", glm::vec4(0.7f)}, {"_Knee", glm::vec4(0.3f)}, {"_Spread", glm::vec4(1.0f)},
                  {"_Intensity", glm::vec4(1.0f)}};
    return s;
}

// The variable exists only so that its initialiser runs at start-up.
[[maybe_unused]] const bool registered = [] {
    engine::ShaderLibrary::RegisterSource(MaskBloomShader::NAME, MaskBloomShader::Source());
    return true;
}();

}  // namespace

// The down-sample source is pass 0 itself, and `passes` holds numbers 1 to 5. Both blurs share
// BLUR_FS, which does not compile without the BLUR_AXIS line put in front of it.
engine::ShaderSource MaskBloomShader::Source() {
    engine::ShaderSource shader = Pass(DOWNSAMPLE_FS);
    shader.passes = {Pass(MASK_FS), Pass(std::string("#define BLUR_AXIS vec2(1.0, 0.0)\n") + BLUR_FS),
                     Pass(std::string("#define BLUR_AXIS vec2(0.0, 1.0)\n") + BLUR_FS), Pass(SCREEN_FS),
                     Pass(ADD_FS)};
    return shader;
}

}  // namespace app
