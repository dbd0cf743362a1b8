/*
 * Holds the GLSL ES text of the built-in shaders and assembles it into named sources with render
 * state and default values. Make puts a shared header before each stage body, or takes the
 * full-screen triangle as the whole vertex stage. All pairs these programs with states, so several
 * names share one program and differ only in blending, culling, depth use or queue. The accessors
 * hand out the same pieces, so a change to a header or to the lighting text also reaches shaders
 * built from them.
 */
#include "engine/render/BuiltinShaders.h"

namespace engine {

namespace {
// GLSL ES accepts #version only at the very start of a shader, so the raw string opens with it and
// has no newline before it. Bodies appended after this header must not repeat it.
const char* VERTEX_HEADER = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 pellar_Position;
layout(location = 1) in vec3 pellar_Normal;
layout(location = 2) in vec2 pellar_Uv;
layout(location = 3) in vec4 pellar_Color;
uniform mat4 pellar_ObjectToWorld;
uniform mat4 pellar_MatrixVP;
)";

// Every fragment body here writes pellar_FragColor, so renaming this output means changing them
// all.
const char* FRAGMENT_HEADER = R"(#version 300 es
precision highp float;
out vec4 pellar_FragColor;
)";

// The lights the renderer sets, at most Shader::MAX_DIRECTIONAL_LIGHTS and MAX_POINT_LIGHTS of each.
const char* LIGHTING = R"(
uniform vec3 pellar_CameraPos;
uniform vec4 pellar_Ambient;
uniform int pellar_DirLightCount;
uniform vec4 pellar_DirLightDir[4];
uniform vec4 pellar_DirLightColor[4];
uniform int pellar_PointLightCount;
uniform vec4 pellar_PointLightPos[8];
uniform vec4 pellar_PointLightColor[8];

// The ambient light plus each directional light's Lambert term.
vec3 pellar_DiffuseLight(vec3 n) {
    vec3 light = pellar_Ambient.rgb;
    for (int i = 0; i < 4; ++i) {
        if (i >= pellar_DirLightCount) break;
        light += pellar_DirLightColor[i].rgb * max(dot(n, -normalize(pellar_DirLightDir[i].xyz)), 0.0);
    }
    return light;
}

// How much of point light i reaches worldPos (a smooth fall to nothing at its range), and the unit
// direction toward it.
float pellar_PointLightFalloff(int i, vec3 worldPos, out vec3 toLightDir) {
    vec3 toLight = pellar_PointLightPos[i].xyz - worldPos;
    float range = max(pellar_PointLightPos[i].w, 1e-4);
    float d = length(toLight);
    float falloff = clamp(1.0 - (d * d) / (range * range), 0.0, 1.0);
    toLightDir = toLight / max(d, 1e-4);
    return falloff * falloff;
}
)";

// The matrix product is bracketed so that the position goes to world space first: two
// matrix-vector products instead of a matrix-matrix product per vertex.
const char* UNLIT_COLOR_VS = R"(
out vec4 vColor;
void main() {
    vColor = pellar_Color;
    gl_Position = pellar_MatrixVP * (pellar_ObjectToWorld * vec4(pellar_Position, 1.0));
}
)";
// With _Color white the vertex colour comes through unchanged, alpha included.
const char* UNLIT_COLOR_FS = R"(
uniform vec4 _Color;
in vec4 vColor;
void main() { pellar_FragColor = _Color * vColor; }
)";

// _MainTex_ST holds the texture scale in xy and the offset in zw: uv (0.5, 0.5) with (2, 2, 0.25,
// 0) becomes (1.25, 1).
const char* UNLIT_TEXTURE_VS = R"(
uniform vec4 _MainTex_ST;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = pellar_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = pellar_Color;
    gl_Position = pellar_MatrixVP * (pellar_ObjectToWorld * vec4(pellar_Position, 1.0));
}
)";
// Alpha is multiplied along with the colour, so the same program serves the opaque, transparent
// and particle entries; whether alpha matters is up to the blend state.
const char* UNLIT_TEXTURE_FS = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 vUv;
in vec4 vColor;
void main() { pellar_FragColor = texture(_MainTex, vUv) * _Color * vColor; }
)";

// The normal is left unnormalised because interpolation would change its length anyway; the
// fragment stage normalises it per pixel. World position is passed on for the view direction and
// the point lights' distances.
const char* LIT_VS = R"(
uniform mat3 pellar_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = pellar_ObjectToWorld * vec4(pellar_Position, 1.0);
    vWorldPos = world.xyz;
    vNormal = pellar_NormalMatrix * pellar_Normal;
    vUv = pellar_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = pellar_Color;
    gl_Position = pellar_MatrixVP * world;
}
)";
const char* LIT_FS = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _SpecColor;
uniform float _Shininess;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

void AddLight(vec3 n, vec3 v, vec3 l, vec3 color, float exponent, inout vec3 diffuse, inout vec3 specular) {
    float ndl = dot(n, l);
    if (ndl <= 0.0) return;
    diffuse += color * ndl;
    vec3 h = normalize(l + v);
    specular += color * pow(max(dot(n, h), 0.0), exponent);
}

void main() {
    vec4 albedo = texture(_MainTex, vUv) * _Color * vColor;
    // A face squashed to no area can bring a zero normal: it gets the ambient term, not NaN.
    float nn = dot(vNormal, vNormal);
    vec3 n = nn > 1e-20 ? vNormal * inversesqrt(nn) : vec3(0.0);
    vec3 v = normalize(pellar_CameraPos - vWorldPos);
    float exponent = max(_Shininess, 0.001) * 128.0;
    vec3 diffuse = pellar_Ambient.rgb;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= pellar_DirLightCount) break;
        AddLight(n, v, -normalize(pellar_DirLightDir[i].xyz), pellar_DirLightColor[i].rgb, exponent, diffuse,
                 specular);
    }
    for (int i = 0; i < 8; ++i) {
        if (i >= pellar_PointLightCount) break;
        vec3 l;
        float falloff = pellar_PointLightFalloff(i, vWorldPos, l);
        if (falloff <= 0.0) continue;
        AddLight(n, v, l, pellar_PointLightColor[i].rgb * falloff, exponent, diffuse, specular);
    }
    pellar_FragColor = vec4(albedo.rgb * diffuse + _SpecColor.rgb * specular, albedo.a);
}
)";

// Full-screen triangle; no vertex buffer needed.
const char* FULLSCREEN_VS = R"(#version 300 es
precision highp float;
out vec2 vUv;
out vec2 vClip;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vClip = p;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Dividing by w undoes the projection, and subtracting the near point from the far one leaves a
// direction free of the camera's position. A level ray has dir.y 0 and mixes both colours equally;
// straight up gives _Color1 and straight down _Color2. An orthographic camera has parallel rays,
// so its sky is one flat colour.
const char* SKYBOX_FS = R"(
uniform mat4 pellar_InvViewProj;
uniform vec4 _Color1;
uniform vec4 _Color2;
in vec2 vClip;
void main() {
    // The view ray through this pixel, from whatever view and projection the camera has now.
    vec4 nearPoint = pellar_InvViewProj * vec4(vClip, -1.0, 1.0);
    vec4 farPoint = pellar_InvViewProj * vec4(vClip, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float t = clamp(dir.y * 0.5 + 0.5, 0.0, 1.0);
    pellar_FragColor = mix(_Color2, _Color1, t);
}
)";

// The triangle's corners (-1, -1), (3, -1) and (-1, 3) have uv (0, 0), (2, 0) and (0, 2), so the
// part left after clipping spans exactly 0 to 1.
const char* BLIT_FS = R"(
uniform sampler2D _MainTex;
in vec2 vUv;
void main() { pellar_FragColor = texture(_MainTex, vUv); }
)";

// Uses only the header's position and matrices, so the placeholder asks nothing of the material it
// stands in for.
const char* MISSING_VS = R"(
void main() { gl_Position = pellar_MatrixVP * (pellar_ObjectToWorld * vec4(pellar_Position, 1.0)); }
)";
const char* MISSING_FS = R"(
void main() { pellar_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Both bodies are copied into strings, so the pointers need to last only for the call. vs may be
// null only when fullscreen is true, as it is then not read; fs must always be a valid string.
ShaderSource Make(const char* vs, const char* fs, RenderState state,
                  std::vector<std::pair<std::string, glm::vec4>> defaults, bool fullscreen = false) {
    ShaderSource s;
    s.vertex = fullscreen ? std::string(FULLSCREEN_VS) : std::string(VERTEX_HEADER) + vs;
    s.fragment = std::string(FRAGMENT_HEADER) + fs;
    s.state = state;
    s.defaults = std::move(defaults);
    return s;
}
} // namespace

std::string BuiltinShaders::VertexHeader() { return VERTEX_HEADER; }
std::string BuiltinShaders::FragmentHeader() { return FRAGMENT_HEADER; }
std::string BuiltinShaders::Lighting() { return LIGHTING; }
// This stage has its own #version line and must be used without VertexHeader in front.
std::string BuiltinShaders::FullscreenVertex() { return FULLSCREEN_VS; }

// Builds the whole list anew on each call and returns it by value, so callers can change their
// copy freely.
std::vector<std::pair<std::string, ShaderSource>> BuiltinShaders::All() {
    const glm::vec4 white(1.0f);
    RenderState opaque;
    RenderState transparent;
    transparent.queue = RenderState::QUEUE_TRANSPARENT;
    transparent.blend = BlendMode::Alpha;
    // Blended surfaces still test depth against what is drawn, but must not write it, or a near
    // one would hide a farther one drawn after it.
    transparent.zWrite = false;
    RenderState fullscreen;
    fullscreen.zWrite = false;
    fullscreen.zTest = false;
    fullscreen.cull = CullMode::Off;
    // Copied after fullscreen is complete, so the sky also neither tests nor writes depth: it
    // paints over what is already there and blocks nothing drawn later.
    RenderState sky = fullscreen;
    sky.queue = 1000;

    // Particles: both faces, no depth writes, after the opaque geometry.
    RenderState additive = transparent;
    // Queue and depth settings carry over from transparent, so a change there reaches both
    // particle states.
    additive.blend = BlendMode::Additive;
    additive.cull = CullMode::Off;
    RenderState blended = transparent;
    blended.cull = CullMode::Off;
    RenderState lines;  // editor lines: opaque, both faces
    lines.cull = CullMode::Off;
    lines.queue = 4000;

    // _Shininess is a float in the shader, but defaults are stored as vec4, so the value fills all
    // four components.
    const std::vector<std::pair<std::string, glm::vec4>> litDefaults = {
        {"_Color", white}, {"_SpecColor", glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)}, {"_Shininess", glm::vec4(0.078125f)}};
    // The lighting text must precede the body that calls it. This named string also keeps the
    // c_str() pointers below valid while Make copies them.
    const std::string litFragment = std::string(LIGHTING) + LIT_FS;
    return {
        {"Unlit/Color", Make(UNLIT_COLOR_VS, UNLIT_COLOR_FS, opaque, {{"_Color", white}})},
        {"Unlit/Texture", Make(UNLIT_TEXTURE_VS, UNLIT_TEXTURE_FS, opaque, {{"_Color", white}})},
        {"Unlit/Transparent", Make(UNLIT_TEXTURE_VS, UNLIT_TEXTURE_FS, transparent, {{"_Color", white}})},
        {"Lit", Make(LIT_VS, litFragment.c_str(), opaque, litDefaults)},
        {"Lit/Transparent", Make(LIT_VS, litFragment.c_str(), transparent, litDefaults)},
        {PARTICLES_ADDITIVE, Make(UNLIT_TEXTURE_VS, UNLIT_TEXTURE_FS, additive, {{"_Color", white}})},
        {PARTICLES_ALPHA_BLENDED, Make(UNLIT_TEXTURE_VS, UNLIT_TEXTURE_FS, blended, {{"_Color", white}})},
        {SKYBOX_GRADIENT,
         Make(nullptr, SKYBOX_FS, sky, {{"_Color1", glm::vec4(0.35f, 0.55f, 0.9f, 1)}, {"_Color2", white}}, true)},
        {MISSING, Make(MISSING_VS, MISSING_FS, opaque, {})},
        {GIZMO, Make(UNLIT_COLOR_VS, UNLIT_COLOR_FS, lines, {{"_Color", white}})},
        {BLIT, Make(nullptr, BLIT_FS, fullscreen, {}, true)},
    };
}

} // namespace engine
