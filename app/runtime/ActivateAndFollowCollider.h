#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace app {

// While the primary pointer is held, shows a target object under it (DistanceFromCamera in front of
// the camera) with the target's collider on; otherwise turns the collider off and hides the target.
class ActivateAndFollowCollider : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> mainCamera;  // none: the scene's main camera, taken at start
    float DistanceFromCamera = 0.0f;
    engine::Ref<engine::SceneObject> target;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Collider> targetCollider;
};

}  // namespace app
