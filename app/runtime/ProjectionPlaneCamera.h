#pragma once
#include "app/runtime/ProjectionPlane.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace app {

// Looks through a fixed window (a ProjectionPlane) from wherever the camera's object stands: after the
// frame's updates it replaces the camera's view and projection with the off-axis perspective of the
// window's corners seen from the eye, so the scene behind the window shows parallax as the eye moves.
// With ClampNearPlane the near clipping plane lies in the window itself. A camera turned against the
// window turns the view by that difference. Requires a Camera on the same object. Main thread only.
class ProjectionPlaneCamera : public engine::Behaviour {
public:
    engine::Ref<ProjectionPlane> ProjectionScreen;
    bool ClampNearPlane = true;
    bool DrawGizmos = true;  // editor lines only; nothing is drawn on a device
    // Largest distance of the eye from the window's centre line, as a fraction of the window's shorter
    // side; an eye moved further is looked through from that distance. Content far behind the window
    // moves with the eye almost one to one, so this keeps a scene's subject and backdrop in frame
    // whatever moves the eye. Below 0: no limit.
    float MaxEyeOffset = 0.5f;

    // This frame's working values, for tests and tools. EyePos is the eye looked from (within the limit).
    const engine::Vector3& EyePos() const { return eyePos; }
    float Left() const { return l; }
    float Right() const { return r; }
    float Bottom() const { return b; }
    float Top() const { return t; }
    float Near() const { return n; }
    float Far() const { return f; }
    const engine::Vector3& ViewDir() const { return viewDir; }
    // False while the eye stands on or behind the window (the camera then keeps its last good matrices).
    bool EyeInFront() const { return eyeInFront; }

    void Awake() override;
    void OnPreRender() override;

    static constexpr const char* EYE_BEHIND_WARNING =
        "ProjectionPlaneCamera: the eye is on or behind the projection screen; keeping the last good view and projection";

private:
    bool Project();
    engine::Vector3 LimitedEye(const ProjectionPlane& screen, const engine::Vector3& eye) const;

    engine::Ref<engine::Camera> cam;
    engine::Vector3 eyePos{0.0f};
    engine::Vector3 va{0.0f}, vb{0.0f}, vc{0.0f}, vd{0.0f};
    float n = 0.0f, f = 0.0f;
    float l = 0.0f, r = 0.0f, b = 0.0f, t = 0.0f;
    engine::Vector3 viewDir{0.0f};
    bool eyeInFront = true;
    bool reportedNoCamera = false;
};

}  // namespace app
