#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace engine { class ReflectionProbe; }

namespace app {

// A reflection that follows the view: each frame the probe on this object moves to the main camera's
// (x, y, -z) and renders again.
class RealtimeReflection1 : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    engine::ReflectionProbe* probe = nullptr;
};

}  // namespace app
