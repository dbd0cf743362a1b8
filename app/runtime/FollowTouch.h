#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace app {

// While the primary pointer is held, moves its own object under it (DistanceFromCamera in front of
// the camera) and turns colliderTarget on; releasing leaves both as they are. Disabling the
// component turns the collider off.
class FollowTouch : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> mainCamera;  // none: the scene's main camera, taken at start
    float DistanceFromCamera = 0.0f;
    engine::Ref<engine::Collider> colliderTarget;

    void Start() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace app
