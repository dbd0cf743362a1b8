#include "app/scenes/SceneShaders.h"

#include <string>

#include "engine/render/ShaderLibrary.h"

namespace app {

namespace {

const char* VERTEX_HEADER = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 pellar_Position;
layout(location = 1) in vec3 pellar_Normal;
layout(location = 2) in vec2 pellar_Uv;
layout(location = 3) in vec4 pellar_Color;
uniform mat4 pellar_ObjectToWorld;
uniform mat4 pellar_MatrixVP;
)";

const char* FRAGMENT_HEADER = R"(#version 300 es
precision highp float;
out vec4 pellar_FragColor;
)";

// Particle corners arrive in world space. Near the affector a particle brightens toward _AffectColor and
// is pushed outward; the falloff is smooth, so a passing affector leaves a soft wake.
const char* LIVING_VS = R"(
uniform vec4 _MainTex_ST;
uniform vec4 _Affector;
uniform float _AffectRadius;
uniform float _AffectPush;
out vec2 vUv;
out vec4 vColor;
out float vNear;
void main() {
    vec4 world = pellar_ObjectToWorld * vec4(pellar_Position, 1.0);
    vec3 away = world.xyz - _Affector.xyz;
    float r = max(_AffectRadius, 1e-3);
    float nearness = exp(-dot(away, away) / (r * r));
    float len = length(away);
    world.xyz += (len > 1e-4 ? away / len : vec3(0.0)) * _AffectPush * nearness;
    vNear = nearness;
    vUv = pellar_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = pellar_Color;
    gl_Position = pellar_MatrixVP * world;
}
)";
const char* LIVING_FS = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _AffectColor;
uniform float _AffectGlow;
in vec2 vUv;
in vec4 vColor;
in float vNear;
void main() {
    vec4 base = texture(_MainTex, vUv) * _Color * vColor;
    vec3 lit = mix(base.rgb, _AffectColor.rgb * base.a, clamp(vNear, 0.0, 1.0)) * (1.0 + _AffectGlow * vNear);
    pellar_FragColor = vec4(lit, base.a);
}
)";

engine::ShaderSource Make(const char* vs, const char* fs, engine::RenderState state,
                          std::vector<std::pair<std::string, glm::vec4>> defaults) {
    engine::ShaderSource s;
    s.vertex = std::string(VERTEX_HEADER) + vs;
    s.fragment = std::string(FRAGMENT_HEADER) + fs;
    s.state = state;
    s.defaults = std::move(defaults);
    return s;
}

[[maybe_unused]] const bool registered = SceneShaders::Register();

}  // namespace

bool SceneShaders::Register() {
    engine::RenderState additive;
    additive.queue = engine::RenderState::QUEUE_TRANSPARENT;
    additive.blend = engine::BlendMode::Additive;
    additive.zWrite = false;
    additive.cull = engine::CullMode::Off;
    engine::ShaderLibrary::RegisterSource(
        LIVING_PARTICLES,
        Make(LIVING_VS, LIVING_FS, additive,
             {{"_Color", glm::vec4(1.0f)}, {"_Affector", glm::vec4(0.0f, 1e4f, 0.0f, 0.0f)},
              {"_AffectRadius", glm::vec4(2.0f)}, {"_AffectPush", glm::vec4(0.3f)},
              {"_AffectGlow", glm::vec4(2.0f)}, {"_AffectColor", glm::vec4(1.0f, 0.85f, 0.6f, 1.0f)}}));
    return true;
}

}  // namespace app
