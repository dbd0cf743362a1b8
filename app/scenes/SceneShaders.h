#pragma once

namespace app {

// The shaders that scene behaviours draw with, beyond the engine's own: registered with the shader
// library when the program starts, so materials in content can name them.
class SceneShaders {
public:
    // Particles lit up and pushed apart near the point "_Affector" (additive).
    static constexpr const char* LIVING_PARTICLES = "Particles/Living";

    static bool Register();
};

}  // namespace app
