/*
 * Turns the two input axes into a step along the object's own x and z each frame.
 */
#include "app/scenes/characters/SuperSimpleMovement.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void SuperSimpleMovement::Update() {
    const engine::Vector3 axes(engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical"));
    // Frame time makes the speed units per second: a full axis at speed 3 moves 0.06 in 0.02 s.
    GetTransform().Translate(axes * (engine::Time::DeltaTime() * movementSpeed), engine::Space::Self);
}

PELLAR_COMPONENT(SuperSimpleMovement) { t.Field("movementSpeed", &SuperSimpleMovement::movementSpeed); }

}  // namespace app
