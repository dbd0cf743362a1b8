#pragma once

namespace app {

// The shaders that scene behaviours draw with, beyond the engine's own: registered with the shader
// library when the program starts, so materials in content can name them.
class SceneShaders {
public:
    // Particles lit up and pushed apart near the point "_Affector" (additive).
    static constexpr const char* LIVING_PARTICLES = "Particles/Living";
    // Glowing glass: the tinted texture, its brightest parts running toward white by "_Heat".
    static constexpr const char* EMISSIVE = "Neon/Emissive";
    static constexpr const char* EMISSIVE_TRANSPARENT = "Neon/Emissive Transparent";
    // Liquid cut at a tipping surface ("_FillAmount", "_WobbleX", "_WobbleZ"), its top drawn flat.
    static constexpr const char* LIQUID = "Liquid/Wobble";
    // A lit surface showing a reflection probe's picture ("_ProbeTex" and the face matrices).
    static constexpr const char* REFLECTIVE = "Reflective/Probe";
    // Brushed steel: grain lines along the texture's u ("_MainTex"), a studio's lights mirrored and
    // smeared across the grain, and highlights stretched the same way ("_Roughness" across the grain).
    static constexpr const char* BRUSHED_METAL = "Metal/Brushed";

    static bool Register();
};

}  // namespace app
