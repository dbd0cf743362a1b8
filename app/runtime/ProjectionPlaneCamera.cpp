#include "app/runtime/ProjectionPlaneCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"

namespace app {

using engine::Matrix4x4;
using engine::Vector3;

void ProjectionPlaneCamera::Awake() { cam = GetComponent<engine::Camera>(); }

void ProjectionPlaneCamera::OnPreRender() {
    const ProjectionPlane* screen = ProjectionScreen.Get();
    if (!screen) return;
    // A camera added after this component in the same object is still found.
    if (!cam) cam = GetComponent<engine::Camera>();
    if (!cam) {
        if (!reportedNoCamera)
            engine::Log::Error("ProjectionPlaneCamera: no Camera on this object; the view is left as it is", GetSceneObject());
        reportedNoCamera = true;
        return;
    }
    reportedNoCamera = false;

    const bool wasInFront = eyeInFront;
    eyeInFront = Project();
    if (!eyeInFront && wasInFront) engine::Log::Warning(EYE_BEHIND_WARNING, GetSceneObject());
    if (DrawGizmos && engine::Gizmos::Enabled()) {
        // Editor lines: the eye's rays to the window's corners, the frustum it looks through.
        engine::Gizmos::SetColor(engine::Color(1.0f, 0.85f, 0.3f, 1.0f));
        const Vector3 eye = GetTransform().Position();
        for (const Vector3* corner : {&screen->BottomLeft(), &screen->BottomRight(), &screen->TopLeft(), &screen->TopRight()})
            engine::Gizmos::DrawLine(eye, *corner);
    }
}

// Generalised perspective projection of the window's corners from the eye. Returns false, writing
// nothing to the camera, when the eye is on or behind the window: the frustum would be degenerate
// (d = 0) or inverted (d < 0), so the camera keeps the last good matrices of an earlier frame (or its
// own, if there was none) and its near plane, and the picture holds still until the eye is back in
// front.
bool ProjectionPlaneCamera::Project() {
    const ProjectionPlane& screen = *ProjectionScreen.Get();
    engine::Camera& camera = *cam.Get();

    const Vector3& pa = screen.BottomLeft();
    const Vector3& pb = screen.BottomRight();
    const Vector3& pc = screen.TopLeft();
    const Vector3& pd = screen.TopRight();
    const Vector3& vr = screen.DirRight();
    const Vector3& vu = screen.DirUp();
    const Vector3& vn = screen.DirNormal();

    const Vector3 pe = LimitedEye(screen, GetTransform().Position());
    eyePos = pe;
    va = pa - pe;
    vb = pb - pe;
    vc = pc - pe;
    vd = pd - pe;
    viewDir = pe + va + vb + vc + vd;

    // Distance from the eye to the window, positive on the side DirNormal points to (the viewer's).
    const float d = -engine::Mathf::Dot(va, vn);
    if (!(d > 0.0f) || !std::isfinite(d)) return false;

    n = ClampNearPlane ? d : camera.NearClipPlane();
    f = camera.FarClipPlane();

    const float s = n / d;
    l = engine::Mathf::Dot(vr, va) * s;
    r = engine::Mathf::Dot(vr, vb) * s;
    b = engine::Mathf::Dot(vu, va) * s;
    t = engine::Mathf::Dot(vu, vc) * s;

    Matrix4x4 p = Matrix4x4::Zero();
    p(0, 0) = 2.0f * n / (r - l);
    p(0, 2) = (r + l) / (r - l);
    p(1, 1) = 2.0f * n / (t - b);
    p(1, 2) = (t + b) / (t - b);
    p(2, 2) = -(f + n) / (f - n);
    p(2, 3) = -2.0f * f * n / (f - n);
    p(3, 2) = -1.0f;

    const Matrix4x4 translate = Matrix4x4::Translate(-pe);
    const engine::Quaternion q =
        engine::Quat::Inverse(GetTransform().Rotation()) * screen.GetTransform().Rotation();
    const Matrix4x4 view = (screen.M() * Matrix4x4::Rotate(q)) * translate;

    // A zero-area window (a plane scaled to nothing) or near equal to far gives no usable frustum either.
    if (!p.IsFinite() || !view.IsFinite()) return false;

    if (ClampNearPlane) camera.SetNearClipPlane(d);
    camera.SetWorldToCameraMatrix(view);
    camera.SetProjectionMatrix(p);
    return true;
}

Vector3 ProjectionPlaneCamera::LimitedEye(const ProjectionPlane& screen, const Vector3& eye) const {
    if (!(MaxEyeOffset >= 0.0f)) return eye;
    const Vector3 centre = (screen.BottomLeft() + screen.TopRight()) * 0.5f;
    const float shorter = std::min(engine::Mathf::Distance(screen.BottomLeft(), screen.BottomRight()),
                                   engine::Mathf::Distance(screen.BottomLeft(), screen.TopLeft()));
    const float limit = MaxEyeOffset * shorter;
    const Vector3 offset = eye - centre;
    const float across = engine::Mathf::Dot(offset, screen.DirRight());
    const float up = engine::Mathf::Dot(offset, screen.DirUp());
    const float sideways = std::sqrt(across * across + up * up);
    if (!(sideways > limit)) return eye;
    // Only the sideways part shrinks: the eye keeps its distance from the window.
    const float keep = limit / sideways;
    return eye - (screen.DirRight() * across + screen.DirUp() * up) * (1.0f - keep);
}

PELLAR_COMPONENT(ProjectionPlaneCamera) {
    t.Field("ProjectionScreen", &ProjectionPlaneCamera::ProjectionScreen);
    t.Field("ClampNearPlane", &ProjectionPlaneCamera::ClampNearPlane);
    t.Field("DrawGizmos", &ProjectionPlaneCamera::DrawGizmos);
    t.Field("MaxEyeOffset", &ProjectionPlaneCamera::MaxEyeOffset);
}

}  // namespace app
