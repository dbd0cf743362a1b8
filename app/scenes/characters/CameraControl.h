#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// A strategy-game camera looking down at 40 degrees: the pointer at a screen edge pans it over the
// ground within bounds, the scroll wheel moves it in and out within a height range.
class CameraControl : public engine::Behaviour {
public:
    static constexpr float EDGE = 2.0f;  // pixels from a screen edge that count as touching it
    static constexpr float MIN_X = -25.0f, MAX_X = 25.0f, MIN_Z = -25.0f, MAX_Z = 15.0f;
    static constexpr float LOWEST = 5.0f, HIGHEST = 15.0f;
    // Units along the view per unit of the wheel axis (a notch of the wheel reads 0.1: one unit).
    static constexpr float SCROLL_STEP = 10.0f;

    float camSpeed = 0.5f;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace app
