#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Quat.h"
#include "engine/math/Vector.h"

namespace app {

// Walks a character to where the player points near it: while the pointer is held, a point of the
// ground within 3 units becomes the target; the character turns toward it and moves there at `speed`.
class DragonRayCast : public engine::Behaviour {
public:
    static constexpr float RAY_LENGTH = 1000.0f;
    static constexpr float REACH = 3.0f;

    float rotSpeed = 3.0f;
    float speed = 3.0f;

    void Update() override;

    bool Moving() const { return moving; }
    const engine::Vector3& TargetPosition() const { return targetPosition; }

private:
    engine::Vector3 targetPosition{0.0f};
    engine::Vector3 lookAtTarget{0.0f};
    engine::Quaternion playerRot = engine::Quat::Identity();
    bool moving = false;
};

}  // namespace app
