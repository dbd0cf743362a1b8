#pragma once
#include "app/scenes/characters/CharacterTrigger.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// Tapped, it fires "Walk" on the character's animator (until done); once the character comes
// within half a unit it fires "IsFlyFree" and `Flyfree` is set.
class FreeFly : public CharacterTrigger {
public:
    FreeFly() : CharacterTrigger("FreeFly", "Walk", "IsFlyFree") {}

    bool Flyfree() const { return Done(); }
};

}  // namespace app
