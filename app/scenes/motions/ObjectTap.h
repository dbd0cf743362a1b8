#pragma once

namespace engine { class SceneObject; }

namespace app {

// A tap on an object: a press of the primary pointer this frame whose ray from the main camera meets
// that object's collider first.
class ObjectTap {
public:
    static constexpr float RAY_LENGTH = 1000.0f;

    static bool TappedThisFrame(const engine::SceneObject* object);
};

}  // namespace app
