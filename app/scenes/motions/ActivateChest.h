#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine { class SceneObject; }

namespace app {

// A lid that a tap opens (and, with `canClose`, closes again), swinging toward the pose of `lidOpen` or
// `lidClose` a little more each frame.
class ActivateChest : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> lid;
    engine::Ref<engine::SceneObject> lidOpen;
    engine::Ref<engine::SceneObject> lidClose;
    float openSpeed = 5.0f;
    bool canClose = false;

    void Start() override;
    void Update() override;

    bool IsOpen() const { return _open; }

private:
    bool _open = false;
};

}  // namespace app
