#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace engine {
class Light;
class Renderer;
}

namespace app {

// Keeps a glowing object the colour of its own light: every frame the renderer's shared material takes
// the light's colour, so a lamp and the light it casts change together.
class LightColors : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    engine::Light* light = nullptr;
    engine::Renderer* target = nullptr;
};

}  // namespace app
