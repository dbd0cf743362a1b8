/*
 * Start looks up the character's animator once, and Update then turns taps and nearness into
 * triggers on it. Without an animator or a character, Update does nothing.
 */
#include "app/scenes/characters/CharacterTrigger.h"

#include <fmt/format.h>

#include "app/scenes/motions/ObjectTap.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace app {

void CharacterTrigger::Start() {
    engine::SceneObject* c = character.Get();
    animator = c ? c->GetComponent<engine::Animator>() : nullptr;
    if (!animator) engine::Log::Warning(fmt::format("{}: no character with an animator", typeName), GetSceneObject());
}

void CharacterTrigger::Update() {
    engine::SceneObject* c = character.Get();
    if (!animator || !c) return;
    if (!done && ObjectTap::TappedThisFrame(GetSceneObject())) animator->SetTrigger(tapTriggerName);
    // This test does not look at done, so the trigger is set again on each frame the character
    // stays in range; done only shuts off the tap.
    if (engine::Mathf::Distance(c->GetTransform().Position(), GetTransform().Position()) < ARRIVAL_DISTANCE) {
        animator->SetTrigger(arrivalTriggerName);
        done = true;
    }
}

}  // namespace app
