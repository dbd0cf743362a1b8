// One gem record is 36 words: its local-to-world matrix and its inverse (16 floats each, by columns),
// then the offset of its planes, the count of those that stand alone and the count of folds (pairs of
// planes after them), as 32-bit integers; read as plain words, so no std430 padding comes between. A
// plane is one of a facet in the gem's own space: its outward unit normal and its distance from the
// origin. A cut stone is convex, so the way out of it along a ray is the nearest of the planes ahead
// that the ray is heading out through: two dot products a plane, where a triangle test would take a
// dozen reads and two cross products. A folded facet (two triangles meeting in a shallow valley) is
// left only when both of its planes are.
layout(std430, binding = 0) readonly buffer _MeshObjects { float meshWords[]; };
layout(std430, binding = 1) readonly buffer _Facets { vec4 facets[]; };
uniform int _MeshIndex;

uniform vec4 _Color;
uniform float _IOR;
uniform float _Dispersion;
uniform float _Absorption;
uniform int _Bounces;
uniform vec4 _EnvTop;
uniform vec4 _EnvBottom;
uniform float _Sparkle;

in vec3 vWorldPos;
in vec3 vNormal;

// MAX_BOUNCES (defined by GemShader::Source): whatever a material or a quality level asks, no pixel
// traces more bounces than that.
const int RECORD_WORDS = 36;

mat4 GemMatrix(int gem, int at) {
    int b = gem * RECORD_WORDS + at;
    return mat4(meshWords[b + 0], meshWords[b + 1], meshWords[b + 2], meshWords[b + 3],
                meshWords[b + 4], meshWords[b + 5], meshWords[b + 6], meshWords[b + 7],
                meshWords[b + 8], meshWords[b + 9], meshWords[b + 10], meshWords[b + 11],
                meshWords[b + 12], meshWords[b + 13], meshWords[b + 14], meshWords[b + 15]);
}

// How far along dir the ray stays inside the half-space behind a plane: less than 0 when already out
// and heading out.
float Leaves(vec4 plane, vec3 origin, vec3 dir) {
    float heading = dot(plane.xyz, dir);
    float inside = plane.w - dot(plane.xyz, origin);
    return heading > 1e-6 ? inside / heading : (inside >= 0.0 ? 1e20 : -1e20);
}

// Distance along dir (object space) from a point inside the gem to where it leaves, and the outward
// normal of the facet it leaves through. Ways out behind the start (a plane of a fold the point is
// already beyond) do not count.
float Exit(vec3 origin, vec3 dir, int first, int planes, int folds, out vec3 normal) {
    float tExit = 1e20;
    int through = -1;  // the plane left through, read once after the loops
    int k = first;
    for (; k < first + planes; ++k) {
        float t = Leaves(facets[k], origin, dir);
        if (t > 1e-4 && t < tExit) {
            tExit = t;
            through = k;
        }
    }
    for (int end = k + 2 * folds; k < end; k += 2) {
        float a = Leaves(facets[k], origin, dir);
        float b = Leaves(facets[k + 1], origin, dir);
        float t = max(a, b);
        if (t > 1e-4 && t < tExit) {
            tExit = t;
            through = a > b ? k : k + 1;
        }
    }
    normal = through >= 0 ? facets[through].xyz : dir;
    return through >= 0 ? tExit : 0.0;
}

float Pow24(float x) {
    float x3 = x * x * x;
    float x6 = x3 * x3;
    float x12 = x6 * x6;
    return x12 * x12;
}

// What a ray leaving the gem sees: a dim studio with a ring of five soft boxes above, and the lights.
vec3 Environment(vec3 d) {
    vec3 c = mix(_EnvBottom.rgb, _EnvTop.rgb, smoothstep(-0.6, 0.9, d.y));
    // cos(5 * angle around the vertical), from the direction's own x and z: no atan, no cos.
    float cosine = d.x * inversesqrt(max(d.x * d.x + d.z * d.z, 1e-12));
    float c2 = cosine * cosine;
    float ring = cosine * (5.0 + c2 * (-20.0 + 16.0 * c2));
    float boxes = Pow24(max(0.0, ring)) * smoothstep(0.15, 0.45, d.y) * (1.0 - smoothstep(0.75, 0.95, d.y));
    c += vec3(2.2, 2.15, 2.1) * boxes;
    c += vec3(1.3, 1.35, 1.5) * smoothstep(0.9, 0.98, d.y);  // the ceiling light
    for (int i = 0; i < pellar_DirLightCount; ++i) {
        float facing = max(dot(d, -pellar_DirLightDir[i].xyz), 0.0);
        c += pellar_DirLightColor[i].rgb * (pow(facing, 600.0) * _Sparkle + Pow24(facing) * 0.35);
    }
    return c;
}

float Fresnel(float cosine, float eta) {
    float r0 = (eta - 1.0) / (eta + 1.0);
    r0 *= r0;
    float m = 1.0 - clamp(cosine, 0.0, 1.0);
    float m2 = m * m;
    return r0 + (1.0 - r0) * m2 * m2 * m;
}

void main() {
    vec3 view = normalize(vWorldPos - pellar_CameraPos);
    // Cut gems have flat facets, so the mesh's normals are the facets' own.
    vec3 n = normalize(vNormal);
    if (dot(n, view) > 0.0) n = -n;
    float cosIn = dot(-view, n);
    float fresnelIn = Fresnel(cosIn, _IOR);
    vec3 color = Environment(reflect(view, n)) * fresnelIn;

    mat3 dirToWorld = mat3(GemMatrix(_MeshIndex, 0));
    mat4 toLocal = GemMatrix(_MeshIndex, 16);
    int first = floatBitsToInt(meshWords[_MeshIndex * RECORD_WORDS + 32]);
    int planes = floatBitsToInt(meshWords[_MeshIndex * RECORD_WORDS + 33]);
    int folds = floatBitsToInt(meshWords[_MeshIndex * RECORD_WORDS + 34]);

    vec3 origin = (toLocal * vec4(vWorldPos, 1.0)).xyz;
    vec3 dir = normalize(mat3(toLocal) * refract(view, n, 1.0 / _IOR));
    vec3 carried = vec3(1.0 - fresnelIn);
    vec3 absorb = log2(max(_Color.rgb, vec3(1e-3))) * _Absorption;
    for (int bounce = 0; bounce < MAX_BOUNCES; ++bounce) {
        if (bounce >= _Bounces || planes + folds == 0) break;
        vec3 outward;
        float t = Exit(origin, dir, first, planes, folds, outward);
        carried *= exp2(absorb * t);  // what is left after t of the stone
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
        origin += dir * t;
        dir = inside;
    }
    // What is still inside after the last bounce leaves the way it faces.
    color += carried * Environment(normalize(dirToWorld * dir)) * 0.5;
    pellar_FragColor = vec4(color, 1.0);
}
