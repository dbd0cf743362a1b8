/*
 * Keeps an offset from the player and a remembered camera position. Start finds the player and
 * fills both; each Update reads the keys, turns the offset, eases the remembered position toward
 * player plus offset, and then aims at the player. Without a player, Update does nothing.
 */
#include "app/scenes/characters/CameraController.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

namespace app {

void CameraController::Start() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::SceneObject* player = scenes ? scenes->FindObjectWithTag("Player") : nullptr;
    if (!player) {
        engine::Log::Warning("CameraController: no object tagged \"Player\" to follow", GetSceneObject());
        return;
    }
    cameraTarget = player;
    // The offset is from the player (for a player at the origin it is also the camera's first place).
    offset = {0.0f, offsetHeight, -offsetDistance};
    // Starting at the wanted place means the first frames do not ease in from wherever the scene
    // put the camera.
    lastPosition = player->GetTransform().Position() + offset;
}

void CameraController::Update() {
    using engine::Input;
    using engine::KeyCode;
    const engine::SceneObject* target = cameraTarget.Get();
    if (!target) return;
    if (Input::GetKeyDown(KeyCode::F)) following = !following;
    // Q wins when both keys are held.
    rotate = Input::GetKey(KeyCode::Q) ? -1.0f : Input::GetKey(KeyCode::E) ? 1.0f : 0.0f;

    engine::Transform& t = GetTransform();
    const engine::Vector3 targetPosition = target->GetTransform().Position();
    if (following) {
        // Turning the stored offset about the vertical axis accumulates the swing while keeping
        // height and distance. The angle is rotateSpeed per frame, and the keys have no effect
        // while following is off.
        offset = engine::Quat::AngleAxis(rotate * rotateSpeed, engine::Vector3(0, 1, 0)) * offset;
        const engine::Vector3 wanted = targetPosition + offset;
        // The share of the gap closed this frame: smoothing 5 with a 0.02 s frame gives 0.1.
        const float k = smoothing * engine::Time::DeltaTime();
        // Eased from where the camera was last, so it trails the player instead of jumping.
        lastPosition = {engine::Mathf::Lerp(lastPosition.x, wanted.x, k), engine::Mathf::Lerp(lastPosition.y, wanted.y, k),
                        engine::Mathf::Lerp(lastPosition.z, wanted.z, k)};
        t.SetPosition(lastPosition);
    } else {
        // With following off the camera holds its last place, but still turns to watch the player.
        t.SetPosition(lastPosition);
    }
    t.LookAt(targetPosition);
}

PELLAR_COMPONENT(CameraController) {
    t.Field("rotateSpeed", &CameraController::rotateSpeed);
    t.Field("offsetDistance", &CameraController::offsetDistance);
    t.Field("offsetHeight", &CameraController::offsetHeight);
    t.Field("smoothing", &CameraController::smoothing);
}

}  // namespace app
