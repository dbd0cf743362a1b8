/*
 * Stores the times of the latest press and release and compares them every frame. During a press
 * the difference is not positive, so nothing is logged before the release.
 */
#include "app/runtime/LongClick.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace app {

PELLAR_COMPONENT(LongClick) {}

void LongClick::Update() {
    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    if (engine::Input::GetMouseButtonDown(0)) startTime = now;
    if (engine::Input::GetMouseButtonUp(0)) endTime = now;
    if (endTime - startTime > LONG_CLICK_SECONDS) {
        engine::Log::Info("Long Click", GetSceneObject());
        // Equal times stop the same press from being logged again on every later frame.
        startTime = 0.0f;
        endTime = 0.0f;
    }
}

}  // namespace app
