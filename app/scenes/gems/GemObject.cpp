/*
 * Registers on enable and unregisters on disable, because the registry keeps raw pointers to gems.
 */
#include "app/scenes/gems/GemObject.h"

#include "app/scenes/gems/GemManager.h"

namespace app {

void GemObject::OnEnable() { GemManager::RegisterObject(this); }

void GemObject::OnDisable() { GemManager::UnregisterObject(this); }

PELLAR_COMPONENT(GemObject) {}

}  // namespace app
