#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FieldsFriend.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Material;
class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::pair<CameraClearFlags, const char*> values[] = {
        {CameraClearFlags::Skybox, "Skybox"},
        {CameraClearFlags::SolidColor, "SolidColor"},
        {CameraClearFlags::Depth, "Depth"},
        {CameraClearFlags::Nothing, "Nothing"},
    };
};

// A camera renders the scene into the screen or its target texture, within its viewport rectangle.
// Its view (world to camera space, OpenGL convention: it looks along -z) and projection follow its
// transform and settings until a component replaces them (SetWorldToCameraMatrix, SetProjectionMatrix)
// and gives them back (Reset...). Screen, viewport and world conversions always use the matrices the
// camera has at that moment. Several cameras render in order of depth, lowest first.
// Screen points are pixels from the bottom-left of the screen (or of the target texture); their z is
// the distance in front of the camera in camera-space units.
class Camera : public Behaviour {
public:
    // The first enabled camera, in order of enabling, whose object is tagged "MainCamera"; null if none.
    static Camera* Main();
    // Every enabled camera, in order of enabling.
    static const std::vector<Camera*>& AllCameras();

    CameraClearFlags ClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags = flags; }
    const Color& BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& c) { backgroundColor = c; }
    // The sky this camera draws when clearing to the skybox; null uses RenderSettings::Skybox().
    const std::shared_ptr<Material>& SkyboxMaterial() const { return skybox; }
    void SetSkyboxMaterial(std::shared_ptr<Material> m) { skybox = std::move(m); }

    float FieldOfView() const { return fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float d) { nearClipPlane = d; }
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float d) { farClipPlane = d; }
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool on) { orthographic = on; }
    float OrthographicSize() const { return orthographicSize; }  // half the view height
    void SetOrthographicSize(float s) { orthographicSize = s; }
    float Depth() const { return depth; }
    void SetDepth(float d) { depth = d; }
    // Viewport in normalised target coordinates: x, y, width, height.
    const Vector4& Rect() const { return rect; }
    void SetRect(const Vector4& r) { rect = r; }
    int CullingMask() const { return cullingMask; }
    void SetCullingMask(int mask) { cullingMask = mask; }

    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture = std::move(texture); }

    // Size of what the camera draws into: the target texture, else the screen.
    int TargetWidth() const;
    int TargetHeight() const;
    // The viewport in target pixels.
    PixelRect PixelRectangle() const;
    // The viewport rectangle on a target of another size (the scaled frame of a quality level).
    PixelRect PixelRectangleOn(int width, int height) const;
    int PixelWidth() const { return PixelRectangle().width; }
    int PixelHeight() const { return PixelRectangle().height; }
    // Width over height of the viewport, unless set.
    float Aspect() const;
    void SetAspect(float aspect) { customAspect = aspect; }
    void ResetAspect() { customAspect = 0.0f; }

    Matrix4x4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m);
    void ResetWorldToCameraMatrix() { customView = false; }
    bool HasCustomWorldToCameraMatrix() const { return customView; }
    Matrix4x4 CameraToWorldMatrix() const { return WorldToCameraMatrix().Inverse(); }
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { customProjection = false; }
    bool HasCustomProjectionMatrix() const { return customProjection; }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    // Viewport points: (0, 0) bottom-left to (1, 1) top-right of the viewport.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Whether the camera can render now; when not, reason says why (near >= far, no viewport area,
    // a matrix that is not finite or cannot be inverted).
    [[nodiscard]] bool CanRender(std::string& reason) const { return Check(&reason); }
    // The same check without the reason: nothing is formatted (a camera that stays broken is checked on
    // every frame but said once).
    bool CanRender() const { return Check(nullptr); }
    // Whether the last "renders nothing" line has been logged and not yet cleared by a good frame.
    bool DegenerateLogged() const { return degenerateLogged; }
    void SetDegenerateLogged(bool on) { degenerateLogged = on; }

    // Renders this camera now, outside the frame loop, through the live scene renderer.
    bool Render();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PELLAR_FIELDS_FRIEND(Camera);
    Vector3 ViewportFromScreen(const Vector3& screen) const;
    Vector3 ScreenFromViewport(const Vector3& viewport) const;
    [[nodiscard]] bool Check(std::string* reason) const;

    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::shared_ptr<Material> skybox;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float depth = 0.0f;
    Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    int cullingMask = -1;
    std::shared_ptr<RenderTexture> targetTexture;
    float customAspect = 0.0f;
    bool customView = false;
    bool customProjection = false;
    bool degenerateLogged = false;
    Matrix4x4 viewMatrix;
    Matrix4x4 projectionMatrix;
};

} // namespace engine
