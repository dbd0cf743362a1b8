/*
 * Sets the target's active state from the pointer on every frame, and does nothing without a
 * target.
 */
#include "app/runtime/ActivateOnTouch.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace app {

PELLAR_COMPONENT(ActivateOnTouch) { t.Field("target", &ActivateOnTouch::target); }

void ActivateOnTouch::Start() {
    if (!target && engine::Application::IsEditor())
        engine::Log::Warning("Missing a target object to activate.", GetSceneObject());
}

void ActivateOnTouch::Update() {
    engine::SceneObject* t = target.Get();
    if (!t) return;
    // Hiding is requested on every frame without a press, so a target that other code activates is
    // hidden again; showing is requested only while it is inactive.
    if (!engine::Input::GetMouseButton(0)) t->SetActive(false);
    else if (!t->ActiveSelf()) t->SetActive(true);
}

}  // namespace app
