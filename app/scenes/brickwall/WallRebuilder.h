#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine { class Rigidbody; class Transform; }

namespace app {

// Puts a blasted wall back together: a while after the first brick comes loose, every brick of the wall
// (the rigid bodies below this object, as they stood at start) turns kinematic and glides back to its
// place, row by row from the bottom, so the wallpaper never stays broken.
class WallRebuilder : public engine::Behaviour {
public:
    float rebuildDelay = 8.0f;  // seconds from the first loose brick to the rebuild
    float glideTime = 1.4f;     // seconds one brick takes to get home
    float stagger = 1.2f;       // seconds between the bottom row's start and the top row's

    void Start() override;
    void Update() override;

    bool Broken() const { return brokenFor >= 0.0f; }
    bool Rebuilding() const { return rebuildClock >= 0.0f; }
    int BrickCount() const { return static_cast<int>(bricks.size()); }

private:
    struct Brick {
        engine::Rigidbody* body;
        engine::Transform* transform;
        engine::Vector3 homePosition;
        engine::Quaternion homeRotation;
        engine::Vector3 fromPosition{0.0f};
        engine::Quaternion fromRotation{1, 0, 0, 0};
        float delay = 0.0f;
    };
    bool AnyBrickLoose() const;
    void BeginRebuild();

    std::vector<Brick> bricks;
    float brokenFor = -1.0f;     // seconds since the first loose brick; < 0 while the wall stands
    float rebuildClock = -1.0f;  // seconds into the rebuild; < 0 when not rebuilding
};

}  // namespace app
