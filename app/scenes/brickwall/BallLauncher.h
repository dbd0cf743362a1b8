#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine { class Camera; class SceneObject; }

namespace app {

// Throws a ball from the viewer at what the finger taps (the point under it at DistanceFromCamera), on
// an arc that lands there, and one of its own at a random point when nobody has touched for a while,
// so the scene keeps moving in the hand. Balls are taken out of play after their lifetime and kept for
// the next throws, so a running wall makes no new objects once it has made its first few (none at all
// when warmBalls covers what is in play at once).
class BallLauncher : public engine::Behaviour {
public:
    std::shared_ptr<const engine::SceneObject> ball;  // a rigid body with a collider
    engine::Ref<engine::Camera> mainCamera;           // none: the scene's main camera
    float DistanceFromCamera = 18.0f;
    float launchDistance = 12.0f;       // from the camera along the throw: where a ball first shows
    float speed = 24.0f;                // world units per second at launch
    float lifetime = 6.0f;              // seconds
    float idleThrowInterval = 4.0f;     // seconds without a touch before a throw of its own
    engine::Vector2 idleAimMin{0.2f, 0.25f};  // the screen area (fractions) such throws aim at
    engine::Vector2 idleAimMax{0.8f, 0.6f};
    int warmBalls = 0;                  // made at the start and kept waiting, so the first throws make none

    static constexpr std::size_t MAX_BALLS = 16;  // the oldest goes when one more is thrown
    // Where balls out of play wait, far below anything a scene shows; each its own spot along x.
    static constexpr float PARKING_DEPTH = -10000.0f;

    void Start() override;
    void Update() override;
    void Throw(const engine::Vector2& screenPoint);
    int BallsInFlight() const { return static_cast<int>(flying.size()); }
    int BallsWaiting() const { return static_cast<int>(parked.size()); }

private:
    struct Flying {
        engine::Ref<engine::SceneObject> ball;
        float age = 0.0f;
    };
    engine::SceneObject* TakeBall();
    void Park(engine::SceneObject& b);
    void Rearm(engine::SceneObject& b) const;

    std::vector<Flying> flying;
    std::vector<engine::Ref<engine::SceneObject>> parked;  // out of play: hidden, still, far below
    float idle = 0.0f;
};

}  // namespace app
