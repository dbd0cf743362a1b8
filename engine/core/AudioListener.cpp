/*
 * Registers the component type with no loadable fields and no message operations.
 */
#include "engine/core/AudioListener.h"

#include "engine/core/ComponentTypeBuilder.h"

namespace engine {

PELLAR_COMPONENT(AudioListener) {}

}  // namespace engine
