/*
 * Registers Eat as a component with its inherited character field.
 */
#include "app/scenes/characters/Eat.h"

namespace app {

// The member belongs to the base class, so &Eat::character is a pointer to a CharacterTrigger
// member; the field's type is spelled out here.
PELLAR_COMPONENT(Eat) { t.Field<engine::Ref<engine::SceneObject>>("character", &Eat::character); }

}  // namespace app
