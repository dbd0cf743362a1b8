/*
 * Registers Land as a component with its inherited character field.
 */
#include "app/scenes/characters/Land.h"

namespace app {

PELLAR_COMPONENT(Land) { t.Field<engine::Ref<engine::SceneObject>>("character", &Land::character); }

}  // namespace app
