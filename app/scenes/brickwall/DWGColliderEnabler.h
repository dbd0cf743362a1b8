#pragma once
#include "engine/core/Behaviour.h"

namespace app {

// Switches a brick's collider on when the scene starts (walls are authored with it off) and then
// removes itself; without a collider it stays and does nothing.
class DWGColliderEnabler : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace app
