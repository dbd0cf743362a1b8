#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace app {

// Shows a target object while the primary pointer is held and hides it otherwise.
class ActivateOnTouch : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> target;

    void Start() override;
    void Update() override;
};

}  // namespace app
