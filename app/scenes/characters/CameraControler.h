#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine { class SceneObject; }

namespace app {

// A camera that glides between two set viewpoints: key 1 picks the first, key 2 the second; each frame
// it closes `transitionSpeed` × frame time of the way to the picked one.
class CameraControler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> views;
    float transitionSpeed = 0.0f;

    void Update() override;
    void LateUpdate() override;

    engine::SceneObject* CurentView() const { return curentView.Get(); }

private:
    engine::Ref<engine::SceneObject> curentView;
};

}  // namespace app
