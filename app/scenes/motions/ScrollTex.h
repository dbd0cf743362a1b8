#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace engine { class Renderer; }

namespace app {

// Slides its object's main texture: offset = seconds since start × (`ScrollX`, `ScrollY`), on the
// renderer's own copy of the material so other objects sharing it stay still.
class ScrollTex : public engine::Behaviour {
public:
    float ScrollX = 0.5f;
    float ScrollY = 0.5f;

    void Start() override;
    void Update() override;

private:
    engine::Renderer* target = nullptr;
};

}  // namespace app
