#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class ParticleSystem;
class Rigidbody;
class VideoPlayer;
}  // namespace engine

namespace app {

// Lets a wallpaper whose scene can be still drop to a low frame rate while nothing moves, and come
// back the moment something does. A scene opts in by having one: its author says by that that the
// scene's picture changes only through what is checked here (no shader or material that changes
// with time alone). A scene without one always runs at the full rate.
//
// Each frame, after everything has moved, the frame is still when no touch or pointer is down, the
// motion sensors and the launcher's page offset read as in the frame before, no stepped routine is
// running, no particle is alive, no animator is enabled, no video plays, no rigid body is awake, and
// every camera and renderer is where it was. After StillFrames still frames in a row the wallpaper
// may step at IdleFrameRate; the first frame that is not still brings the full rate back, and the
// host steps that frame on the tick the input changed.
class IdleWhenStill : public engine::Behaviour {
public:
    float IdleFrameRate = 5.0f;  // frames a second while still (at most the host's cap)
    int StillFrames = 30;        // still frames in a row before the rate drops

    // The rate the running scene may drop to now; 0 when it must run at the full rate.
    static float CurrentIdleRate();
    bool IsIdle() const { return stillInARow >= StillFrames && IdleFrameRate > 0.0f; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool FrameIsStill();
    // The cameras' and renderers' matrices of this frame, into `now`.
    void TakePlaces();

    static inline IdleWhenStill* current = nullptr;
    int stillInARow = 0;
    bool havePlaces = false;
    std::vector<engine::Matrix4x4> now, before;  // reused: a steady frame allocates nothing
    std::vector<engine::ParticleSystem*> particles;
    std::vector<engine::Animator*> animators;
    std::vector<engine::VideoPlayer*> videos;
    std::vector<engine::Rigidbody*> bodies;
    engine::Vector3 gyroBefore{0.0f}, accelerationBefore{0.0f};
    engine::Quaternion attitudeBefore{1, 0, 0, 0};
    float offsetBefore = 0.0f;
};

}  // namespace app
