/*
 * Links pointer, navigation agent and walking character: a press sets the agent's destination, and
 * the agent's desired velocity is handed to the character on each frame. The agent is required;
 * without a camera presses are ignored, but walking goes on.
 */
#include "app/scenes/characters/PlayerController.h"

#include "engine/core/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/WalkingCharacter.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace app {

void PlayerController::Update() {
    engine::NavMeshAgent* a = agent.Get();
    if (!a) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        if (const engine::Camera* c = cam.Get()) {
            const engine::Vector2 p = engine::Input::MousePosition();
            engine::RaycastHit hit;
            // A ray that hits nothing keeps the earlier destination.
            if (engine::Physics::Raycast(c->ScreenPointToRay({p.x, p.y, 0.0f}), hit, RAY_LENGTH)) a->SetDestination(hit.point);
        }
    }
    engine::WalkingCharacter* walker = character.Get();
    if (!walker) return;
    if (a->RemainingDistance() > a->stoppingDistance) {
        walker->Move(a->DesiredVelocity(), false, false);
    } else {
        // The character is still called on arrival, with zero movement, so that it gets a stop
        // instead of keeping its last wish.
        walker->Move(engine::Vector3(0.0f), false, false);
    }
}

PELLAR_COMPONENT(PlayerController) {
    t.Field("cam", &PlayerController::cam);
    t.Field("agent", &PlayerController::agent);
    t.Field("character", &PlayerController::character);
}

}  // namespace app
