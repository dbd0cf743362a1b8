/*
 * Turns changes of the enabled flag into paired OnEnable and OnDisable calls, and hands routines
 * to the current RoutineScheduler with this component as their owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"

namespace engine {

Behaviour::~Behaviour() { StopAllRoutines(); }

// Before Awake, on an inactive object or with a destroy pending, only the flag changes;
// Engine::ActivateComponent reads it later. Disabling leaves running routines alone.
void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    SceneObject* o = GetSceneObject();
    if (!o || !awoken || !o->ActiveInHierarchy() || destroyPending) return;
    if (value && !enabledCalled) {
        // Set before the callback, so IsActiveAndEnabled already holds inside OnEnable.
        enabledCalled = true;
        if (Engine* engine = Engine::Current()) engine->QueueStart(this);
        OnEnable();
    } else if (!value && enabledCalled) {
        enabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s) return {};
    SceneObject* o = GetSceneObject();
    if (!o || !o->ActiveInHierarchy()) {
        Log::Error("A routine cannot start: its object is inactive", o);
        return {};
    }
    return s->Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAll(this);
}

}  // namespace engine
