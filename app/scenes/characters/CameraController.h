#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine { class SceneObject; }

namespace app {

// A follow camera behind the object tagged "Player": F switches following on and off, Q and E swing
// the camera round the player while held; it eases toward its place behind the player and looks at it.
class CameraController : public engine::Behaviour {
public:
    float rotateSpeed = 0.0f;
    float offsetDistance = 0.0f;
    float offsetHeight = 0.0f;
    float smoothing = 0.0f;

    void Start() override;
    void Update() override;

    bool Following() const { return following; }
    const engine::Vector3& Offset() const { return offset; }

private:
    engine::Ref<engine::SceneObject> cameraTarget;
    float rotate = 0.0f;
    engine::Vector3 offset{0.0f};
    bool following = true;
    engine::Vector3 lastPosition{0.0f};
};

}  // namespace app
