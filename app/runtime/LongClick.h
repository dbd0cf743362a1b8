#pragma once
#include "engine/core/Behaviour.h"

namespace app {

// Logs "Long Click" when a press of the primary pointer is released after more than half a second.
class LongClick : public engine::Behaviour {
public:
    float startTime = 0.0f;  // seconds of the engine's time
    float endTime = 0.0f;

    static constexpr float LONG_CLICK_SECONDS = 0.5f;

    void Update() override;
};

}  // namespace app
