#pragma once
#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "app/runtime/TouchInfo.h"
#include "engine/core/Behaviour.h"

namespace engine {
class SceneObject;
}

namespace app {

// Spawns pooled particle effects at the world points under up to four touches, each touch at most
// once per cooldown, or sooner when it has moved far enough from where it last emitted. Slot i is the
// i-th touch of the frame, not a finger: when an earlier finger lifts, later ones inherit its slot.
class EmitOnTouch : public engine::Behaviour {
public:
    static constexpr int MAX_TOUCHES = 4;

    std::vector<std::shared_ptr<engine::SceneObject>> particles;  // spawned together, in this order
    int ParticlesPoolSize = 30;
    float CooldownAfterTouch = 0.3f;
    float MinDistanceBetweenTouches = std::numeric_limits<float>::infinity();
    bool MultiTouchEnabled = true;
    float DistanceZ = 10.0f;

    const std::array<TouchInfo, MAX_TOUCHES>& Touches() const { return touches; }

    void Start() override;
    void Update() override;

private:
    void Emit(const engine::Vector3& point);

    std::array<TouchInfo, MAX_TOUCHES> touches{};
};

}  // namespace app
