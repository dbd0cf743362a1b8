#pragma once
#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Material;

// What the scene renders with beyond its objects: the sky that cameras clearing to the skybox draw, and
// the ambient light. Set by the scene (content or a component such as a skybox colour cycle); one per
// engine (its context holds them), so a new engine starts with no sky and the default ambient. Main
// thread.
class RenderSettings {
public:
    static std::shared_ptr<Material> Skybox() { return S().skybox; }
    static void SetSkybox(std::shared_ptr<Material> material) { S().skybox = std::move(material); }
    static Color AmbientLight() { return S().ambientLight; }
    static void SetAmbientLight(const Color& color) { S().ambientLight = color; }

    struct State {
        std::shared_ptr<Material> skybox;
        Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    };

private:
    static State& S();
};

}  // namespace engine
