/*
 * Registers FreeFly as a component with its inherited character field.
 */
#include "app/scenes/characters/FreeFly.h"

namespace app {

PELLAR_COMPONENT(FreeFly) { t.Field<engine::Ref<engine::SceneObject>>("character", &FreeFly::character); }

}  // namespace app
