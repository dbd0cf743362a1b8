#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Vector.h"

namespace engine { class Renderer; }

namespace app {

// Liquid sloshing in its container: moving or turning the container tips the liquid's surface
// ("_WobbleX", "_WobbleZ" of its material), which swings back and forth and settles again.
class WobbleT : public engine::Behaviour {
public:
    float MaxWobble = 0.03f;
    float WobbleSpeed = 1.0f;
    float Recovery = 1.0f;

    void Start() override;
    void Update() override;

    float WobbleAmountX() const { return wobbleAmountX; }
    float WobbleAmountZ() const { return wobbleAmountZ; }
    float WobbleAmountToAddX() const { return wobbleAmountToAddX; }
    float WobbleAmountToAddZ() const { return wobbleAmountToAddZ; }

private:
    engine::Renderer* target = nullptr;
    float time = 0.5f;
    engine::Vector3 lastPos{0.0f};
    engine::Vector3 velocity{0.0f};
    engine::Vector3 lastRot{0.0f};
    engine::Vector3 angularVelocity{0.0f};
    float wobbleAmountX = 0.0f;
    float wobbleAmountZ = 0.0f;
    float wobbleAmountToAddX = 0.0f;
    float wobbleAmountToAddZ = 0.0f;
    float pulse = 0.0f;
};

}  // namespace app
