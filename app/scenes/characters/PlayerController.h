#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class NavMeshAgent;
class WalkingCharacter;
}

namespace app {

// Point-and-walk: a press sends the navigation agent to the ground under the pointer, and each frame
// the walking character goes along the agent's wish until it is within its stopping distance.
class PlayerController : public engine::Behaviour {
public:
    static constexpr float RAY_LENGTH = 1000.0f;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::WalkingCharacter> character;

    void Update() override;
};

}  // namespace app
