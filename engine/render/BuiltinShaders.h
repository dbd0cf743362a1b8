#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

// Sources of the shaders every build has:
//   "Unlit/Color"        _Color (times vertex colour)
//   "Unlit/Texture"      _MainTex x _Color
//   "Unlit/Transparent"  _MainTex x _Color, alpha blended
//   "Lit"                directional and point lights, ambient, Blinn-Phong specular
//                        (_Color, _MainTex, _SpecColor, _Shininess)
//   "Lit/Transparent"    the same, alpha blended
//   "Particles/Additive", "Particles/Alpha Blended"
//                        _MainTex x _Color x vertex colour, both faces, no depth writes
//   "Skybox/Gradient"    vertical gradient from _Color2 (below) to _Color1 (above)
//   "Hidden/Missing"     the magenta placeholder for a shader that is missing or broken
//   "Hidden/Gizmo"       vertex colour, both faces (editor lines)
//   "Hidden/Blit"        full-screen copy of _MainTex
class BuiltinShaders {
public:
    static std::vector<std::pair<std::string, ShaderSource>> All();
    // Pieces for shaders registered elsewhere: the stage headers the built-ins start with (vertex
    // inputs, pellar_ObjectToWorld, pellar_MatrixVP; pellar_FragColor) and the full-screen triangle's
    // whole vertex stage (out vUv, vClip) that blits and skies use.
    static std::string VertexHeader();
    static std::string FragmentHeader();
    // The scene's lights as the renderer sets them, for a lit fragment stage (after its header):
    // pellar_CameraPos, pellar_Ambient; pellar_DirLightCount, pellar_DirLightDir[] (the way the light
    // travels), pellar_DirLightColor[] (colour times intensity); pellar_PointLightCount,
    // pellar_PointLightPos[] (range in w), pellar_PointLightColor[]. With two helpers:
    // pellar_DiffuseLight(n), ambient plus the directional lights' Lambert terms, and
    // pellar_PointLightFalloff(i, worldPos, out toLightDir), how much of point light i reaches there.
    static std::string Lighting();
    static std::string FullscreenVertex();
    static constexpr const char* MISSING = "Hidden/Missing";
    static constexpr const char* BLIT = "Hidden/Blit";
    static constexpr const char* GIZMO = "Hidden/Gizmo";
    static constexpr const char* SKYBOX_GRADIENT = "Skybox/Gradient";
    static constexpr const char* PARTICLES_ADDITIVE = "Particles/Additive";
    static constexpr const char* PARTICLES_ALPHA_BLENDED = "Particles/Alpha Blended";
};

} // namespace engine
