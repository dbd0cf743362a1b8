/*
 * Turns a camera's settings and transform into view and projection matrices, and converts points
 * between world, viewport and screen space with them. Viewport coordinates run from 0 to 1 across
 * the camera's pixel rectangle, screen coordinates are pixels of the target, and in both z is the
 * depth in front of the camera. A view, projection or aspect set by hand takes the place of the
 * computed one, and the conversions follow it. Enabled cameras register in a shared list that Main
 * and AllCameras read. Check tells whether the settings give a usable, invertible matrix.
 */
#include "engine/render/Camera.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

namespace {
// A local static is built on first use, so the list exists however early a camera is enabled.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

PELLAR_COMPONENT(Camera) {
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("skybox", &Camera::skybox);
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("depth", &Camera::depth);
    t.Field("rect", &Camera::rect);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("targetTexture", &Camera::targetTexture);
}

// With several tagged cameras the one enabled first wins; disabling it and enabling it again moves
// it to the back of the list.
Camera* Camera::Main() {
    for (Camera* c : EnabledCameras()) {
        if (c->GetSceneObject() && c->GetSceneObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the iterators.
const std::vector<Camera*>& Camera::AllCameras() { return EnabledCameras(); }

void Camera::OnEnable() {
    auto& list = EnabledCameras();
    // The lookup keeps a camera from being listed twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

int Camera::TargetWidth() const { return targetTexture ? targetTexture->Width() : Screen::Width(); }
int Camera::TargetHeight() const { return targetTexture ? targetTexture->Height() : Screen::Height(); }

PixelRect Camera::PixelRectangle() const { return PixelRectangleOn(TargetWidth(), TargetHeight()); }

PixelRect Camera::PixelRectangleOn(int targetWidth, int targetHeight) const {
    const float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
    // Clip the normalised rectangle to the target, as a viewport cannot reach outside it.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    // Infinite values were clamped above, but NaN passes through clamp and cannot be rounded to a
    // pixel, so it gives an empty rectangle.
    if (!std::isfinite(x0 + y0 + x1 + y1)) return {};
    PixelRect r;
    r.x = static_cast<int>(std::lround(x0 * w));
    r.y = static_cast<int>(std::lround(y0 * h));
    // The edges are rounded rather than the size, so neighbouring rectangles meet without a gap.
    // On a target 101 pixels wide, the left half spans 0 to 51 and the right half starts at 51 and
    // is 50 wide.
    r.width = std::max(0, static_cast<int>(std::lround(x1 * w)) - r.x);
    r.height = std::max(0, static_cast<int>(std::lround(y1 * h)) - r.y);
    return r;
}

float Camera::Aspect() const {
    if (customAspect > 0.0f) return customAspect;
    const PixelRect r = PixelRectangle();
    // An empty rectangle gives 1, which avoids a division by zero in the projection; Check reports
    // the empty viewport itself.
    return r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    if (customView) return viewMatrix;
    const Transform& t = GetTransform();
    // Inverse of the camera's placement (scale ignored), then z flipped: camera space looks along -z.
    const Matrix4x4 placement = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3(1.0f));
    // The flip is applied after the inverse: a point 5 units ahead has z = 5 in the camera's own
    // frame and -5 in camera space.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * placement.Inverse();
}

// From here on the view no longer follows the transform.
void Camera::SetWorldToCameraMatrix(const Matrix4x4& m) {
    viewMatrix = m;
    customView = true;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (customProjection) return projectionMatrix;
    if (orthographic) {
        // orthographicSize is half the visible height: size 5 with aspect 2 shows an area 20 wide
        // and 10 high.
        const float h = orthographicSize, w = orthographicSize * Aspect();
        return Matrix4x4(glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane));
    }
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
    projectionMatrix = m;
    customProjection = true;
}

// Inverse of ScreenFromViewport for a rectangle with area; an empty side counts as one pixel to
// avoid dividing by zero. With the rectangle at x = 400 and 400 wide, screen x = 600 becomes 0.5.
// Depth passes through unchanged.
Vector3 Camera::ViewportFromScreen(const Vector3& s) const {
    const PixelRect r = PixelRectangle();
    const float w = r.width > 0 ? static_cast<float>(r.width) : 1.0f;
    const float h = r.height > 0 ? static_cast<float>(r.height) : 1.0f;
    return {(s.x - static_cast<float>(r.x)) / w, (s.y - static_cast<float>(r.y)) / h, s.z};
}

Vector3 Camera::ScreenFromViewport(const Vector3& v) const {
    const PixelRect r = PixelRectangle();
    return {static_cast<float>(r.x) + v.x * static_cast<float>(r.width),
            static_cast<float>(r.y) + v.y * static_cast<float>(r.height), v.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Matrix4x4 view = WorldToCameraMatrix();
    const Vector4 eye = view * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * eye;
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    // Clip space runs from -1 to 1, hence the shift and halving. The depth comes from camera
    // space, so it is in world units, and a negative value means the point is behind the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ScreenFromViewport(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // The pixel's line through camera space, from the near to the far plane, cut at depth v.z.
    const Matrix4x4 inverseProjection = ProjectionMatrix().Inverse();
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    const Vector3 a = inverseProjection.MultiplyPoint(Vector3(nx, ny, -1.0f));
    const Vector3 b = inverseProjection.MultiplyPoint(Vector3(nx, ny, 1.0f));
    Vector3 eye = a;
    // Finds where on the line the depth equals v.z. With near 1, far 101 and v.z = 26, a.z is -1
    // and b.z is -101, so the factor is -25 / -100 = 0.25. Depths beyond the planes extrapolate;
    // if the two ends share a depth, the near point is kept.
    if (std::fabs(b.z - a.z) > 1e-12f) eye = a + (b - a) * ((-v.z - a.z) / (b.z - a.z));
    return CameraToWorldMatrix().MultiplyPoint(eye);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ViewportFromScreen(screen));
}

// The ray starts on the near plane, not at the camera's position, so distances along it are
// measured from there. Only x and y of v are used.
Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Matrix4x4 inverseViewProjection = (ProjectionMatrix() * WorldToCameraMatrix()).Inverse();
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    const Vector3 nearPoint = inverseViewProjection.MultiplyPoint(Vector3(nx, ny, -1.0f));
    const Vector3 farPoint = inverseViewProjection.MultiplyPoint(Vector3(nx, ny, 1.0f));
    Ray ray;
    ray.origin = nearPoint;
    const Vector3 d = farPoint - nearPoint;
    const float len = glm::length(d);
    // If the two points coincide or are not finite there is no direction to normalise, so the
    // camera's forward axis stands in.
    ray.direction = len > 0.0f && std::isfinite(len) ? d / len : GetTransform().Forward();
    return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ViewportFromScreen(screen)); }

// False without a current renderer, otherwise whatever the renderer answers.
bool Camera::Render() {
    SceneRenderer* renderer = SceneRenderer::Current();
    return renderer && renderer->RenderCamera(*this);
}

// Tests the plain settings before the matrices, so the reason names the setting at fault rather
// than a matrix that came out of it. reason may be null and is left untouched on success.
bool Camera::Check(std::string* reason) const {
    const PixelRect r = PixelRectangle();
    if (r.width <= 0 || r.height <= 0) {
        if (reason) *reason = fmt::format("viewport has no area ({}x{} pixels)", r.width, r.height);
        return false;
    }
    // A projection set by hand does not use the planes, field of view or orthographic size, so
    // those are not held against it.
    if (!customProjection) {
        // These tests are written as negated comparisons so that NaN fails them too.
        if (!(nearClipPlane < farClipPlane)) {
            if (reason) {
                *reason = fmt::format("near clip plane {} is not nearer than far clip plane {}", nearClipPlane,
                                      farClipPlane);
            }
            return false;
        }
        // Only a perspective projection needs a positive near plane; an orthographic one may start
        // at or behind the camera.
        if (!orthographic && !(nearClipPlane > 0.0f)) {
            if (reason) *reason = fmt::format("near clip plane {} must be above 0", nearClipPlane);
            return false;
        }
        if (!orthographic && !(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
            if (reason) *reason = fmt::format("field of view {} is outside (0, 180)", fieldOfView);
            return false;
        }
        if (orthographic && !(orthographicSize > 0.0f)) {
            if (reason) *reason = fmt::format("orthographic size {} must be above 0", orthographicSize);
            return false;
        }
    }
    const Matrix4x4 view = WorldToCameraMatrix(), projection = ProjectionMatrix();
    if (!view.IsFinite() || !projection.IsFinite()) {
        if (reason) *reason = "view or projection matrix is not finite";
        return false;
    }
    const Matrix4x4 viewProjection = projection * view;
    const float det = viewProjection.Determinant();
    // The determinant alone is not enough: it can pass the threshold while the inverse still
    // overflows, so the inverse is checked as well. ViewportPointToRay depends on this inverse.
    if (!std::isfinite(det) || std::fabs(det) < 1e-30f || !viewProjection.Inverse().IsFinite()) {
        if (reason) *reason = "view-projection matrix cannot be inverted";
        return false;
    }
    return true;
}

} // namespace engine
