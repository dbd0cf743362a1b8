/*
 * Switches the gyroscope on once at start; disabling the component does not switch it off.
 */
#include "app/runtime/GyroEnable.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"

namespace app {

void GyroEnable::Start() { engine::Input::Gyro().SetEnabled(true); }

PELLAR_COMPONENT(GyroEnable) {}

}  // namespace app
