/*
 * Registers Fly as a component with its inherited character field.
 */
#include "app/scenes/characters/Fly.h"

namespace app {

PELLAR_COMPONENT(Fly) { t.Field<engine::Ref<engine::SceneObject>>("character", &Fly::character); }

}  // namespace app
