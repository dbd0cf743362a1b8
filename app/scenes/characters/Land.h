#pragma once
#include "app/scenes/characters/CharacterTrigger.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// Tapped, it fires "Walk" on the character's animator (until done); once the character comes
// within half a unit it fires "IsLand" and `FlyOn` is set.
class Land : public CharacterTrigger {
public:
    Land() : CharacterTrigger("Land", "Walk", "IsLand") {}

    bool FlyOn() const { return Done(); }
};

}  // namespace app
