#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine { class SceneObject; }

namespace app {

// Keeps its object turned toward `target`; without one it says so and switches itself off.
class LookAtTarget : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> target;

    void Start() override;
    void Update() override;
};

}  // namespace app
