#pragma once
#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Material;

// What the scene renders with beyond its objects: the sky that cameras clearing to the skybox draw, and
// the ambient light. Set by the scene (content or a component such as a skybox colour cycle); main thread.
class RenderSettings {
public:
    static std::shared_ptr<Material> Skybox() { return skybox; }
    static void SetSkybox(std::shared_ptr<Material> material) { skybox = std::move(material); }
    static Color AmbientLight() { return ambientLight; }
    static void SetAmbientLight(const Color& color) { ambientLight = color; }
    // Back to no sky and the default ambient (a new scene, a test).
    static void Reset() {
        skybox.reset();
        ambientLight = Color(0.2f, 0.2f, 0.2f, 1.0f);
    }

private:
    static inline std::shared_ptr<Material> skybox;
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
};

} // namespace engine
