/*
 * Pairs registration with removal, so the registry's raw pointers go when a gem is disabled.
 */
#include "app/scenes/GemObject.h"

#include "app/scenes/GemManager.h"

namespace app {

void GemObject::OnEnable() { GemManager::RegisterObject(this); }

void GemObject::OnDisable() { GemManager::UnregisterObject(this); }

PELLAR_COMPONENT(GemObject) {}

}  // namespace app
