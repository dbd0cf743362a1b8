#pragma once
#include "engine/math/Vector.h"

namespace app {

// What the touch particle emitter keeps per touch slot; its user creates and owns it.
struct TouchInfo {
    bool isActive = false;
    engine::Vector3 screenPos{0.0f};  // pixels (x, y) and the depth used for conversion (z)
    engine::Vector3 worldPos{0.0f};   // the world point under the touch
    engine::Vector3 lastPos{0.0f};    // where something was last emitted for this touch
    float cooldown = 0.0f;            // seconds before this touch may emit again
};

}  // namespace app
