#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace engine { class Rigidbody; }

namespace app {

// A particle of a nucleus: pulled toward its parent's origin by a spring force, harder the further out.
class Nucleon : public engine::Behaviour {
public:
    float attractionForce = 0.0f;

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Rigidbody* body = nullptr;
};

}  // namespace app
