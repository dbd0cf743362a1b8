#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine { class SceneObject; }

namespace app {

// Turntable camera: while the primary button is held, sideways mouse motion swings the camera round
// `RotateTarget` about the target's up axis.
class CameraScript : public engine::Behaviour {
public:
    float cameraRotateSpeed = 5.0f;
    engine::Ref<engine::SceneObject> RotateTarget;

    void Update() override;

    bool MouseClick() const { return mouseClick; }

private:
    bool mouseClick = false;
};

}  // namespace app
