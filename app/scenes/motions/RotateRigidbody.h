#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine { class Rigidbody; }

namespace app {

// Spins a body with a drag of the first finger: the farther the finger is from where it went down,
// the harder the twist, applied every physics step while the finger moves.
class RotateRigidbody : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rb;
    float strength = 100.0f;

    void Update() override;
    void FixedUpdate() override;

    bool Rotating() const { return rotate; }
    const engine::Vector2& Direction() const { return direction; }

private:
    engine::Vector2 startPos{0.0f};
    engine::Vector2 direction{0.0f};
    float rotX = 0.0f;
    float rotY = 0.0f;
    bool rotate = false;
};

}  // namespace app
