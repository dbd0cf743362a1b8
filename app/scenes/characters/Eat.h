#pragma once
#include "app/scenes/characters/CharacterTrigger.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// Tapped, it fires "AventadorDoorsOpen" on the character's animator (until done); once the character comes
// within half a unit it fires "AventadorDoorClose" and `EatOn` is set.
class Eat : public CharacterTrigger {
public:
    Eat() : CharacterTrigger("Eat", "AventadorDoorsOpen", "AventadorDoorClose") {}

    bool EatOn() const { return Done(); }
};

}  // namespace app
