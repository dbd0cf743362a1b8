#pragma once
#include <memory>
#include <vector>

#include "app/scenes/motions/GradientColors.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace engine { class Material; }

namespace app {

// Fades the scene's gradient sky from one pair of colours to the next, round the list forever; a tap
// hurries the fade under way (the next one runs at the normal pace again).
class SkyboxGradientChanger : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> skyboxMat;
    std::vector<GradientColors> gradients;
    float durationNormal = 6.0f;
    float durationFast = 1.0f;

    void Start() override;
    void Update() override;

    int IndexCurrent() const { return indexCurrent; }
    int IndexNext() const { return indexNext; }
    float LerpProgress() const { return lerpProgress; }
    float DurationSeconds() const { return durationSeconds; }

private:
    void Write(const engine::Color& top, const engine::Color& bottom);

    int indexCurrent = 0;
    int indexNext = 1;
    float durationSeconds = 0.0f;
    float lerpProgress = 0.0f;
    bool usable = false;
};

}  // namespace app
