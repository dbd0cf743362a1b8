#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace app {

// Measures the frame rate every frame and, every TimeIntervalToAdaptQualitySettings seconds, lowers
// the quality level when the average is below LowerFPSThreshold or raises it when above
// UpperFPSThreshold. It removes itself once the rate has been stable for four decisions more than it
// changed, or once it sees the level flip between two directions. Its messages are logged in debug
// builds only.
class QualityAdaption : public engine::Behaviour {
public:
    float TimeIntervalToAdaptQualitySettings = 3.0f;
    float LowerFPSThreshold = 25.0f;
    float UpperFPSThreshold = 40.0f;
    int frameRange = 60;

    float CurrentAverageFps() const { return currentAverageFps; }
    int Stability() const { return stability; }
    int Flickering() const { return flickering; }
    const std::vector<int>& FpsBuffer() const { return fpsBuffer; }

    void Start() override;
    void Update() override;

private:
    engine::Routine Adapt();

    std::vector<int> fpsBuffer;
    int fpsBufferIndex = 0;
    float currentAverageFps = 0.0f;
    int stability = 0;
    bool lastMovementWasDown = false;
    int flickering = 0;
};

}  // namespace app
