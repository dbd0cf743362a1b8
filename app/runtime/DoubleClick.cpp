/*
 * Counts releases of the primary pointer in Update, and the first one starts a routine that checks
 * the count once a frame. The routine holds routineAllowed false while it runs, so Update cannot
 * start a second one on top of it.
 */
#include "app/runtime/DoubleClick.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace app {

PELLAR_COMPONENT(DoubleClick) {}

namespace {
float Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }
}  // namespace

void DoubleClick::Start() {
    cliCkCounter = 0;
    firstClickTime = 0.0f;
    timeBetweenClicks = 0.2f;
    routineAllowed = true;
}

void DoubleClick::Update() {
    if (engine::Input::GetMouseButtonUp(0)) ++cliCkCounter;
    if (cliCkCounter == 1 && routineAllowed) {
        firstClickTime = Now();
        StartRoutine(DoubleClickDetection());
    }
}

engine::Routine DoubleClick::DoubleClickDetection() {
    routineAllowed = false;
    while (Now() < firstClickTime + timeBetweenClicks) {
        if (cliCkCounter == 2) {
            engine::Log::Info("Double Click", GetSceneObject());
            break;
        }
        co_await engine::WaitForEndOfFrame();
    }
    // Both the match and the timeout end here, so the next release counts as a first one again.
    cliCkCounter = 0;
    firstClickTime = 0.0f;
    routineAllowed = true;
}

}  // namespace app
