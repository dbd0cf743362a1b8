/*
 * Builds the source of the gem shader and hands it to the shader library while the program
 * initialises its statics. The vertex stage passes on world position and normal; the fragment
 * stage adds the environment's reflection to what a ray finds inside the gem. That ray is traced
 * in object space, where the vertices are stored, and turned to world space for each look at the
 * environment from inside. Two values run through its loop: color gathers light, and carried holds
 * the share still inside, which absorption and partial exits reduce.
 */
#include "app/scenes/gems/GemShader.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/ShaderLibrary.h"

namespace app {

namespace {

// Storage buffers need GLSL ES 3.10, and both stages of a program share one version.
const char* VERTEX = R"(#version 310 es
precision highp float;
layout(location = 0) in vec3 pellar_Position;
layout(location = 1) in vec3 pellar_Normal;
uniform mat4 pellar_ObjectToWorld;
uniform mat4 pellar_MatrixVP;
uniform mat3 pellar_NormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
void main() {
    vec4 world = pellar_ObjectToWorld * vec4(pellar_Position, 1.0);
    vWorldPos = world.xyz;
    vNormal = pellar_NormalMatrix * pellar_Normal;
    gl_Position = pellar_MatrixVP * world;
}
)";

// The version directive has to be the first thing in the source, so the text starts right after
// the opening bracket with no line break. GLSL ES gives a fragment stage no default float
// precision, so it is set here, ahead of the code that uses floats.
const char* FRAGMENT_HEADER = R"(#version 310 es
precision highp float;
precision highp int;
in vec3 vWorldPos;
in vec3 vNormal;
out vec4 pellar_FragColor;
)";

// Trace tests each triangle of the gem's range from either side and keeps the nearest hit; hits
// within 1e-4 are dropped so that a reflected ray does not strike the facet it starts from. The
// normal follows the winding, so main turns it along the ray before use. On total internal
// reflection refract returns a zero vector: nothing leaves and carried is not split. dir has unit
// length in object space, so t and the absorption count in mesh units, whatever the object's
// scale: _Color 0.5, _Absorption 0.6 and t = 2 leave 0.5 to the power 1.2, about 0.44.
const char* FRAGMENT = R"(
// One gem record is 18 words: its local-to-world matrix (16 floats, by columns), then the offset and
// count of its indices (two 32-bit integers). Vertices are three floats each. Both are read as plain
// words: the std430 rules would pad a struct with a matrix to 80 bytes and a vec3 to 16.
layout(std430, binding = 0) readonly buffer _MeshObjects { float meshWords[]; };
layout(std430, binding = 1) readonly buffer _Vertices { float vertexWords[]; };
layout(std430, binding = 2) readonly buffer _Indices { int indices[]; };
uniform int _MeshIndex;

uniform vec4 _Color;
uniform float _IOR;
uniform float _Dispersion;
uniform float _Absorption;
uniform int _Bounces;
const int MAX_BOUNCES = 16;
uniform vec4 _EnvTop;
uniform vec4 _EnvBottom;
uniform float _Sparkle;

mat4 GemMatrix(int gem) {
    int b = gem * 18;
    return mat4(meshWords[b + 0], meshWords[b + 1], meshWords[b + 2], meshWords[b + 3],
                meshWords[b + 4], meshWords[b + 5], meshWords[b + 6], meshWords[b + 7],
                meshWords[b + 8], meshWords[b + 9], meshWords[b + 10], meshWords[b + 11],
                meshWords[b + 12], meshWords[b + 13], meshWords[b + 14], meshWords[b + 15]);
}

vec3 Vertex(int i) { return vec3(vertexWords[3 * i], vertexWords[3 * i + 1], vertexWords[3 * i + 2]); }

// The nearest triangle of the gem along the ray (object space), past a small start distance.
bool Trace(vec3 origin, vec3 dir, int first, int count, out float tHit, out vec3 normal) {
    tHit = 1e20;
    normal = vec3(0.0, 1.0, 0.0);
    for (int k = first; k < first + count; k += 3) {
        vec3 a = Vertex(indices[k]);
        vec3 e1 = Vertex(indices[k + 1]) - a;
        vec3 e2 = Vertex(indices[k + 2]) - a;
        vec3 p = cross(dir, e2);
        float det = dot(e1, p);
        if (abs(det) < 1e-9) continue;
        float inv = 1.0 / det;
        vec3 s = origin - a;
        float u = dot(s, p) * inv;
        if (u < 0.0 || u > 1.0) continue;
        vec3 q = cross(s, e1);
        float v = dot(dir, q) * inv;
        if (v < 0.0 || u + v > 1.0) continue;
        float t = dot(e2, q) * inv;
        if (t > 1e-4 && t < tHit) {
            tHit = t;
            normal = cross(e1, e2);
        }
    }
    return tHit < 1e19;
}

// What a ray leaving the gem sees: a dim studio with a ring of soft boxes above, and the lights.
vec3 Environment(vec3 d) {
    vec3 c = mix(_EnvBottom.rgb, _EnvTop.rgb, smoothstep(-0.6, 0.9, d.y));
    float around = atan(d.z, d.x);
    float boxes = pow(max(0.0, cos(around * 5.0)), 24.0) * smoothstep(0.15, 0.45, d.y) * (1.0 - smoothstep(0.75, 0.95, d.y));
    c += vec3(2.2, 2.15, 2.1) * boxes;
    c += vec3(1.3, 1.35, 1.5) * smoothstep(0.9, 0.98, d.y);  // the ceiling light
    for (int i = 0; i < pellar_DirLightCount; ++i) {
        float facing = max(dot(d, -pellar_DirLightDir[i].xyz), 0.0);
        c += pellar_DirLightColor[i].rgb * (pow(facing, 600.0) * _Sparkle + pow(facing, 24.0) * 0.35);
    }
    return c;
}

float Fresnel(float cosine, float eta) {
    float r0 = (eta - 1.0) / (eta + 1.0);
    r0 *= r0;
    return r0 + (1.0 - r0) * pow(1.0 - clamp(cosine, 0.0, 1.0), 5.0);
}

void main() {
    vec3 view = normalize(vWorldPos - pellar_CameraPos);
    // Cut gems have flat facets, so the mesh's normals are the facets' own.
    vec3 n = normalize(vNormal);
    if (dot(n, view) > 0.0) n = -n;
    float cosIn = dot(-view, n);
    float fresnelIn = Fresnel(cosIn, _IOR);
    vec3 color = Environment(reflect(view, n)) * fresnelIn;

    mat4 toWorld = GemMatrix(_MeshIndex);
    mat4 toLocal = inverse(toWorld);
    mat3 dirToWorld = mat3(toWorld);
    int first = floatBitsToInt(meshWords[_MeshIndex * 18 + 16]);
    int count = floatBitsToInt(meshWords[_MeshIndex * 18 + 17]);

    vec3 origin = (toLocal * vec4(vWorldPos, 1.0)).xyz;
    vec3 dir = normalize(mat3(toLocal) * refract(view, n, 1.0 / _IOR));
    vec3 carried = vec3(1.0 - fresnelIn);
    // A constant bound: a material's _Bounces cannot make a frame that never ends.
    for (int bounce = 0; bounce < MAX_BOUNCES; ++bounce) {
        if (bounce >= _Bounces) break;
        float t;
        vec3 faceNormal;
        if (!Trace(origin, dir, first, count, t, faceNormal)) break;
        vec3 hit = origin + dir * t;
        carried *= pow(max(_Color.rgb, vec3(1e-3)), vec3(_Absorption * t));  // what is left after t of the stone
        vec3 outward = normalize(faceNormal);
        if (dot(outward, dir) < 0.0) outward = -outward;
        vec3 inside = reflect(dir, -outward);
        vec3 out0 = refract(dir, -outward, _IOR);
        if (dot(out0, out0) > 0.0) {
            // A partial exit, split by colour: each channel bends by its own index.
            float fresnelOut = Fresnel(dot(out0, outward), _IOR);
            vec3 exitColor;
            for (int c = 0; c < 3; ++c) {
                vec3 bent = refract(dir, -outward, _IOR + (float(c) - 1.0) * _Dispersion);
                if (dot(bent, bent) == 0.0) bent = inside;
                exitColor[c] = Environment(normalize(dirToWorld * bent))[c];
            }
            color += carried * (1.0 - fresnelOut) * exitColor;
            carried *= fresnelOut;
        }
        dir = inside;
        origin = hit;
    }
    // What is still inside after the last bounce leaves the way it faces.
    color += carried * Environment(normalize(dirToWorld * dir)) * 0.5;
    pellar_FragColor = vec4(color, 1.0);
}
)";

// Initialising this constant runs the lambda once, so the shader gets registered without a call
// from elsewhere. The text pointers above are set from literals before any such initialiser runs,
// so Source() can use them here.
[[maybe_unused]] const bool gemShaderRegistered = [] {
    engine::ShaderLibrary::RegisterSource(GemShader::NAME, GemShader::Source());
    return true;
}();

}  // namespace

engine::ShaderSource GemShader::Source() {
    engine::ShaderSource s;
    s.vertex = VERTEX;
    // The order matters: the header opens with the version line, and FRAGMENT uses
    // pellar_CameraPos and the pellar_DirLight arrays without declaring them, so the lighting text
    // has to stand between the two.
    s.fragment = FRAGMENT_HEADER + engine::BuiltinShaders::Lighting() + FRAGMENT;
    s.usesStorageBuffers = true;
    s.fallback = "Lit";
    // Fresnel turns the index 2.42 into a head-on reflection of (1.42 / 3.42) squared, about 0.17,
    // rising to 1 at grazing angles. With a dispersion of 0.045, red, green and blue leave by
    // 2.375, 2.42 and 2.465. A higher index reaches total reflection sooner; a channel that does
    // so alone samples the environment along the reflected direction.
    s.defaults = {{"_Color", glm::vec4(1.0f)},
                  {"_IOR", glm::vec4(2.42f)},
                  {"_Dispersion", glm::vec4(0.045f)},
                  {"_Absorption", glm::vec4(0.6f)},
                  {"_Bounces", glm::vec4(4.0f)},
                  {"_EnvTop", glm::vec4(0.5f, 0.52f, 0.6f, 1.0f)},
                  {"_EnvBottom", glm::vec4(0.02f, 0.02f, 0.04f, 1.0f)},
                  {"_Sparkle", glm::vec4(14.0f)}};
    return s;
}

}  // namespace app
