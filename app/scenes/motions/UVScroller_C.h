#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace engine { class Renderer; }

namespace app {

// Slides one texture of its object's material: t = seconds since start × `scrollSpeed`, offset =
// (t × `MainoffsetX`, t × `MainoffsetY`), of `CustomTexName` when `UseCustomTex` is set, else of "_MainTex".
class UVScroller_C : public engine::Behaviour {
public:
    float scrollSpeed = 1.0f;
    float MainoffsetX = 0.0f;
    float MainoffsetY = 0.0f;
    bool UseCustomTex = false;
    std::string CustomTexName;

    void Start() override;
    void Update() override;

private:
    engine::Renderer* target = nullptr;
};

}  // namespace app
