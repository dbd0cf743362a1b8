#pragma once
#include "engine/core/Behaviour.h"

namespace app {

// Switches the device's gyroscope on before the first frame, for scenes whose other components read it.
class GyroEnable : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace app
