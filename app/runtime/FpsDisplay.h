#pragma once
#include "engine/core/Behaviour.h"

namespace app {

// A frame-rate readout for debug builds: frames counted over each interval of the engine's time,
// shown as "FPS:N" across the bottom tenth of the screen.
class FpsDisplay : public engine::Behaviour {
public:
    float interval = 0.2f;  // seconds

    int Fps() const { return fps; }

    void LateUpdate() override;
    void OnGUI() override;

private:
    float startTime = 0.0f;
    float dt = 0.0f;
    int flameCnt = 0;
    int fps = 0;
};

}  // namespace app
