#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace app {

// Logs "Double Click" for two releases of the primary pointer within timeBetweenClicks: the first
// release opens a window that a stepped routine watches until the end of each frame.
class DoubleClick : public engine::Behaviour {
public:
    int cliCkCounter = 0;
    float firstClickTime = 0.0f;
    float timeBetweenClicks = 0.2f;
    bool routineAllowed = true;

    void Start() override;
    void Update() override;

private:
    engine::Routine DoubleClickDetection();
};

}  // namespace app
