#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine { class BoxCollider; }

namespace app {

class Fish;

// The water volume of a school: its box collider bounds where the fish below it swim. The area steps
// every fish from its own frame, in one loop, so a fish has no frame step of its own.
class FishArea : public engine::Behaviour {
public:
    float speed = 10.0f;
    float rotationSpeed = 5.0f;
    float raycastDistance = 10.0f;

    void Start() override;
    void Update() override { UpdateFishes(); }
    void UpdateFishes();

    // A uniformly random point of the swimming box, in world space.
    engine::Vector3 GetRandomPoint() const;

    const std::vector<Fish*>& Fishes() const { return fishes; }

private:
    std::vector<Fish*> fishes;
    engine::BoxCollider* collider = nullptr;
    engine::Vector3 center{0.0f}, min{0.0f}, max{0.0f};
};

}  // namespace app
