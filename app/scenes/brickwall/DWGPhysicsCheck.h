#pragma once
#include "engine/core/Behaviour.h"

namespace engine { class Rigidbody; }

namespace app {

// Freezes a loose brick where it lies (kinematic again) once its body has slept for more than two
// seconds, so a settled heap costs the physics world nothing until the next blast.
class DWGPhysicsCheck : public engine::Behaviour {
public:
    static constexpr float FREEZE_AFTER = 2.0f;  // seconds asleep

    void Start() override;
    void FixedUpdate() override;

    float Timer() const { return timer; }
    bool Sleeping() const { return sleeping; }

private:
    engine::Rigidbody* body = nullptr;
    float timer = 0.0f;
    bool sleeping = false;
};

}  // namespace app
