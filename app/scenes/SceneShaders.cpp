#include "app/scenes/SceneShaders.h"

#include <string>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/ShaderLibrary.h"

namespace app {

namespace {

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

// Liquid in a container: the surface is a plane through the object's centre raised by _FillAmount
// (in world units) and tipped by _WobbleX / _WobbleZ; what lies above it is cut away. Back faces seen
// through the cut are the surface itself, drawn flat in _TopColor; a band under the surface foams.
const char* LIQUID_VS = R"(
uniform mat3 pellar_NormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
out vec3 vCentre;
void main() {
    vec4 world = pellar_ObjectToWorld * vec4(pellar_Position, 1.0);
    vWorldPos = world.xyz;
    vNormal = pellar_NormalMatrix * pellar_Normal;
    vCentre = (pellar_ObjectToWorld * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    gl_Position = pellar_MatrixVP * world;
}
)";
const char* LIQUID_FS = R"(
uniform vec4 _Color;
uniform vec4 _TopColor;
uniform vec4 _FoamColor;
uniform float _FillAmount;
uniform float _FoamWidth;
uniform float _WobbleX;
uniform float _WobbleZ;
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vCentre;
void main() {
    vec3 p = vWorldPos - vCentre;
    float surface = _FillAmount + p.x * _WobbleX * 20.0 + p.z * _WobbleZ * 20.0;
    if (p.y > surface) discard;
    if (!gl_FrontFacing) {
        pellar_FragColor = vec4(_TopColor.rgb, 1.0);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 light = pellar_DiffuseLight(n);
    vec3 v = normalize(pellar_CameraPos - vWorldPos);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 c = _Color.rgb * light + rim * 0.35 * _TopColor.rgb;
    float foam = smoothstep(surface - _FoamWidth, surface, p.y);
    pellar_FragColor = vec4(mix(c, _FoamColor.rgb, foam), 1.0);
}
)";

// A shiny surface that shows a reflection probe's six-face atlas: the reflected view direction picks
// a face by its largest axis, that face's view-projection places it in the face, and the picture is
// mixed over the lit base colour, more at grazing angles.
const char* REFLECTIVE_VS = R"(
uniform mat3 pellar_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = pellar_ObjectToWorld * vec4(pellar_Position, 1.0);
    vWorldPos = world.xyz;
    vNormal = pellar_NormalMatrix * pellar_Normal;
    vUv = pellar_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = pellar_MatrixVP * world;
}
)";
const char* REFLECTIVE_FS = R"(
uniform sampler2D _MainTex;
uniform sampler2D _ProbeTex;
uniform vec4 _Color;
uniform vec4 _ProbePos;
uniform mat4 _ProbeFace0;
uniform mat4 _ProbeFace1;
uniform mat4 _ProbeFace2;
uniform mat4 _ProbeFace3;
uniform mat4 _ProbeFace4;
uniform mat4 _ProbeFace5;
uniform float _Reflectivity;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
vec3 Reflection(vec3 r) {
    vec3 a = abs(r);
    int face;
    mat4 vp;
    if (a.x >= a.y && a.x >= a.z) { face = r.x > 0.0 ? 0 : 1; vp = r.x > 0.0 ? _ProbeFace0 : _ProbeFace1; }
    else if (a.y >= a.z) { face = r.y > 0.0 ? 2 : 3; vp = r.y > 0.0 ? _ProbeFace2 : _ProbeFace3; }
    else { face = r.z > 0.0 ? 4 : 5; vp = r.z > 0.0 ? _ProbeFace4 : _ProbeFace5; }
    vec4 c = vp * vec4(_ProbePos.xyz + r, 1.0);
    vec2 uv = clamp(c.xy / c.w * 0.5 + 0.5, 0.004, 0.996);
    vec2 tile = vec2(float(face - (face / 3) * 3), float(face / 3));
    return texture(_ProbeTex, (tile + uv) / vec2(3.0, 2.0)).rgb;
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(pellar_CameraPos - vWorldPos);
    vec3 light = pellar_DiffuseLight(n);
    vec3 base = texture(_MainTex, vUv).rgb * _Color.rgb * light;
    float fresnel = _Reflectivity + (1.0 - _Reflectivity) * pow(1.0 - max(dot(n, v), 0.0), 5.0);
    pellar_FragColor = vec4(mix(base, Reflection(reflect(-v, n)), fresnel), 1.0);
}
)";

// Brushed steel: metal has next to no diffuse colour, so what shows is a mirrored studio and the lights'
// highlights, tinted by _Color and broken up by the grain lines of _MainTex. The grooves spread a
// highlight across the grain more than along it (an anisotropic Gaussian lobe; the grain's direction, the
// texture's u, comes from screen-space derivatives, as the mesh has no tangents; kept mild, since those
// change from triangle to triangle).
const char* BRUSHED_METAL_VS = R"(
uniform mat3 pellar_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec3 vCentre;
void main() {
    vec4 world = pellar_ObjectToWorld * vec4(pellar_Position, 1.0);
    vWorldPos = world.xyz;
    vCentre = (pellar_ObjectToWorld * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    vNormal = pellar_NormalMatrix * pellar_Normal;
    vUv = pellar_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = pellar_MatrixVP * world;
}
)";
const char* BRUSHED_METAL_FS = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Roughness;
uniform float _Reflection;
uniform float _StudioRadius;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec3 vCentre;
// The studio as seen from its centre: a row of strip lights overhead, tilted a little, over a dim room
// brighter towards the ceiling; whichever way the blade turns, one of them lies across it.
float Studio(vec3 d) {
    float strips = pow(max(sin(d.y * 18.0 + d.x * 6.0), 0.0), 6.0) * smoothstep(-0.2, 0.3, d.y);
    float room = 0.1 + 0.22 * smoothstep(-0.6, 0.9, d.y);
    return room + 0.95 * strips;
}
// The studio's walls are near, not at infinity: the reflected ray from p is followed to the sphere of
// _StudioRadius round the object, so a flat blade shows the lights sliding over it, not one tone.
float StudioFrom(vec3 p, vec3 r) {
    vec3 o = p - vCentre;
    float b = dot(o, r), c = dot(o, o) - _StudioRadius * _StudioRadius;
    float t = -b + sqrt(max(b * b - c, 0.0));
    return Studio(normalize(o + r * t));
}
vec3 Lobe(vec3 n, vec3 t, vec3 b, vec3 v, vec3 l, vec3 color, float grain) {
    float ndl = dot(n, l);
    if (ndl <= 0.0) return vec3(0.0);
    vec3 h = normalize(l + v);
    float across = max(_Roughness, 0.02), along = max(_Roughness * 0.6, 0.01);
    float ht = dot(h, t) / along, hb = dot(h, b) / across;
    float lobe = exp(-2.0 * (ht * ht + hb * hb) / (1.0 + max(dot(h, n), 0.0)));
    return color * ndl * (0.04 + 0.45 * lobe * (0.4 + grain));
}
void main() {
    float nn = dot(vNormal, vNormal);
    vec3 n = nn > 1e-20 ? vNormal * inversesqrt(nn) : vec3(0.0, 0.0, -1.0);
    vec3 v = normalize(pellar_CameraPos - vWorldPos);
    vec3 dp1 = dFdx(vWorldPos), dp2 = dFdy(vWorldPos);
    vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
    vec3 t = dp1 * duv2.y - dp2 * duv1.y;
    t -= n * dot(n, t);
    float tt = dot(t, t);
    t = tt > 1e-20 ? t * inversesqrt(tt) : normalize(cross(n, abs(n.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 b = cross(n, t);
    float grain = texture(_MainTex, vUv).r;
    vec3 r = reflect(-v, n);
    float env = StudioFrom(vWorldPos, r) * _Reflection;
    vec3 lit = pellar_Ambient.rgb * 0.1;
    for (int i = 0; i < 4; ++i) {
        if (i >= pellar_DirLightCount) break;
        lit += Lobe(n, t, b, v, -normalize(pellar_DirLightDir[i].xyz), pellar_DirLightColor[i].rgb, grain);
    }
    for (int i = 0; i < 8; ++i) {
        if (i >= pellar_PointLightCount) break;
        vec3 l;
        float falloff = pellar_PointLightFalloff(i, vWorldPos, l);
        if (falloff <= 0.0) continue;
        lit += Lobe(n, t, b, v, l, pellar_PointLightColor[i].rgb * falloff, grain);
    }
    vec3 c = _Color.rgb * (env * (0.65 + 0.7 * grain) + lit);
    pellar_FragColor = vec4(c, 1.0);
}
)";

// Glowing glass: the texture tinted by _Color, and where the texture is at its brightest the tint runs
// toward white by _Heat, as the core of a lit tube does (what bloom then picks up and spreads).
const char* EMISSIVE_VS = R"(
uniform vec4 _MainTex_ST;
out vec2 vUv;
void main() {
    vUv = pellar_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = pellar_MatrixVP * (pellar_ObjectToWorld * vec4(pellar_Position, 1.0));
}
)";
const char* EMISSIVE_FS = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Heat;
in vec2 vUv;
void main() {
    vec4 t = texture(_MainTex, vUv);
    float peak = max(t.r, max(t.g, t.b));
    float hot = smoothstep(0.7, 1.0, peak) * _Heat;
    vec3 c = mix(t.rgb * _Color.rgb, vec3(1.0), hot);
    pellar_FragColor = vec4(c, t.a * _Color.a);
}
)";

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
    engine::RenderState blended;
    blended.queue = engine::RenderState::QUEUE_TRANSPARENT;
    blended.blend = engine::BlendMode::Alpha;
    blended.zWrite = false;
    const std::vector<std::pair<std::string, glm::vec4>> emissiveDefaults = {{"_Color", glm::vec4(1.0f)},
                                                                            {"_Heat", glm::vec4(0.6f)}};
    engine::ShaderLibrary::RegisterSource(EMISSIVE, Make(EMISSIVE_VS, EMISSIVE_FS, engine::RenderState{}, emissiveDefaults));
    engine::ShaderLibrary::RegisterSource(EMISSIVE_TRANSPARENT, Make(EMISSIVE_VS, EMISSIVE_FS, blended, emissiveDefaults));
    engine::RenderState bothFaces;
    bothFaces.cull = engine::CullMode::Off;
    engine::ShaderLibrary::RegisterSource(
        LIQUID,
        Make(LIQUID_VS, Lit(LIQUID_FS), bothFaces,
             {{"_Color", glm::vec4(0.9f, 0.3f, 0.5f, 1.0f)}, {"_TopColor", glm::vec4(1.0f, 0.6f, 0.75f, 1.0f)},
              {"_FoamColor", glm::vec4(1.0f, 0.9f, 0.95f, 1.0f)}, {"_FillAmount", glm::vec4(0.0f)},
              {"_FoamWidth", glm::vec4(0.03f)}, {"_WobbleX", glm::vec4(0.0f)}, {"_WobbleZ", glm::vec4(0.0f)}}));
    engine::ShaderLibrary::RegisterSource(
        REFLECTIVE, Make(REFLECTIVE_VS, Lit(REFLECTIVE_FS), engine::RenderState{},
                         {{"_Color", glm::vec4(1.0f)}, {"_Reflectivity", glm::vec4(0.4f)}}));
    engine::ShaderLibrary::RegisterSource(
        BRUSHED_METAL, Make(BRUSHED_METAL_VS, Lit(BRUSHED_METAL_FS), engine::RenderState{},
                            {{"_Color", glm::vec4(0.8f, 0.82f, 0.86f, 1.0f)}, {"_Roughness", glm::vec4(0.35f)},
                             {"_Reflection", glm::vec4(1.0f)}, {"_StudioRadius", glm::vec4(12.0f)}}));
    return true;
}

}  // namespace app
