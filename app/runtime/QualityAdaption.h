#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace app {

// Measures the frame rate the device manages every frame and, every TimeIntervalToAdaptQualitySettings
// seconds, lowers the quality level when the average is below LowerFPSThreshold or raises it when
// above UpperFPSThreshold. The rate is that of what a frame costs (Time::FrameCost), so a fast device
// held to 30 frames a second by a cap, or to a still scene's idle rate, is not taken for a slow one.
// A level held by the battery saver is left alone, and its frames are not measured. It removes itself
// once the rate has been stable for four decisions more than it changed, or once it sees the level
// flip between two directions. Its messages are logged in debug builds only.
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
