/*
 * Maps five buttons to five animator states by matching array index.
 */
#include "app/scenes/characters/animControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"

namespace app {

void animControl::Update() {
    engine::SceneObject* npc = theNPC.Get();
    // Looked up each frame, so a character or animator that appears later is picked up.
    engine::Animator* animator = npc ? npc->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    // If several buttons go down in one frame, Play is called for each in order.
    for (int i = 0; i < 5; ++i)
        if (engine::Input::GetButtonDown(BUTTONS[i])) animator->Play(STATES[i]);
}

PELLAR_COMPONENT(animControl) { t.Field("theNPC", &animControl::theNPC); }

}  // namespace app
