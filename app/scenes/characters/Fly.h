#pragma once
#include "app/scenes/characters/CharacterTrigger.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// Tapped, it fires "Walk" on the character's animator (until done); once the character comes
// within half a unit it fires "IsFly" and `FlyOn` is set.
class Fly : public CharacterTrigger {
public:
    Fly() : CharacterTrigger("Fly", "Walk", "IsFly") {}

    bool FlyOn() const { return Done(); }
};

}  // namespace app
