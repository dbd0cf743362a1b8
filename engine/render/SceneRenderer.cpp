/*
 * Draws one frame from the enabled lights, cameras and renderers. RenderFrame readies the target,
 * hands time and lights to the context, then runs the cameras in the draw list's order, followed
 * by gizmos and overlays. Each camera is drawn straight into its target, or through pooled images
 * when its object carries image effects. The light, effect and draw lists are members refilled as
 * the frame goes, so each holds only the latest gathering. A frame that cannot be drawn is
 * remembered in frameFailed, which ReadFrame and SaveScreenshot consult afterwards.
 */
#include "engine/render/SceneRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"

namespace engine {

SceneRenderer::SceneRenderer(GraphicsDevice& dev)
    : device(dev), context(dev), missingMaterial(std::make_unique<Material>(BuiltinShaders::MISSING)),
      gizmoMaterial(std::make_unique<Material>(BuiltinShaders::GIZMO)), gizmoMesh(std::make_unique<Mesh>("Gizmos")) {
    lights.reserve(16);
    effects.reserve(8);
    // The renderer built last becomes the current one; the destructor clears the pointer only if
    // it still names this object, so destroying an older renderer leaves a newer one in place.
    current = this;
}

SceneRenderer::~SceneRenderer() {
    if (current == this) current = nullptr;
}

void SceneRenderer::GatherLights() {
    // Clearing keeps the capacity, so a steady number of lights causes no allocation per frame.
    lights.clear();
    for (Light* light : Light::AllEnabled()) {
        LightData d;
        const Transform& t = light->GetTransform();
        d.kind = light->Type() == LightType::Point ? LightData::Kind::Point : LightData::Kind::Directional;
        d.direction = t.Forward();
        d.position = t.Position();
        d.color = light->GetColor().ToVector4();
        d.intensity = light->Intensity();
        d.range = light->Range();
        lights.push_back(d);
    }
    // Called even with no lights enabled: the ambient colour must still arrive, and the lights of
    // the previous frame must go.
    context.SetLights(lights, RenderSettings::AmbientLight().ToVector4());
}

void SceneRenderer::RenderFrame() {
    // A headless screen follows the host's screen size; a window reports its size to Screen instead.
    frameFailed = false;
    // Sizes of zero or less are skipped, which leaves the device at the size it has.
    if (device.IsHeadless() && (device.Width() != Screen::Width() || device.Height() != Screen::Height()) &&
        Screen::Width() > 0 && Screen::Height() > 0) {
        frameFailed = !device.Resize(Screen::Width(), Screen::Height());
    }
    frameTarget.Prepare(device, QualitySettings::Current());
    // A target the driver refused (a size past its limits) draws nothing: the frame is no picture.
    if ((frameTarget.Target() && !frameTarget.Target()->Framebuffer()) ||
        !device.HasBackbuffer())
        frameFailed = true;
    // Returning here leaves lastDrawCalls at the value of the last frame that was drawn.
    if (frameFailed) {
        ++framesRendered;  // tried and failed: drawing into it would only raise more errors
        return;
    }
    context.ResetStats();
    context.SetTime(static_cast<float>(Time::TimeSinceStart()), static_cast<int>(Time::FrameCount()));
    GatherLights();

    drawList.OrderCameras(Camera::AllCameras());
    for (Camera* camera : drawList.Cameras()) RenderCamera(*camera);
    if (Gizmos::Enabled()) DrawGizmos();

    context.EndPass();
    // The frame target is finished before the overlays, which are laid out in device pixels rather
    // than in the size of the frame target.
    frameTarget.Finish(context);
    for (ScreenOverlay* overlay : overlays) overlay->DrawOverlay(context, device.Width(), device.Height());
    lastDrawCalls = context.DrawCalls();
    ++framesRendered;
}

// The tally is not reset here, so the count grows on top of the frame's: 40 draws in RenderFrame
// and 5 here give 45.
void SceneRenderer::RenderGui() {
    for (ScreenOverlay* overlay : overlays) overlay->DrawGui(context, device.Width(), device.Height());
    lastDrawCalls = context.DrawCalls();
}

// Overlays draw in the order they were added, and a second add is ignored so that none draws
// twice. The pointers are not owned: remove an overlay before destroying it, and do not add or
// remove one from inside DrawOverlay or DrawGui, which run while the list is being walked.
void SceneRenderer::AddOverlay(ScreenOverlay* overlay) {
    if (std::find(overlays.begin(), overlays.end(), overlay) == overlays.end()) overlays.push_back(overlay);
}

void SceneRenderer::RemoveOverlay(ScreenOverlay* overlay) {
    overlays.erase(std::remove(overlays.begin(), overlays.end(), overlay), overlays.end());
}

bool SceneRenderer::RenderCamera(Camera& camera) {
    if (!camera.CanRender()) {
        // One warning per spell of failure: the flag set here is cleared once the camera can
        // render again, so a later failure is logged anew.
        if (!camera.DegenerateLogged()) {
            std::string reason;
            (void)camera.CanRender(reason);  // known to fail: asked again for the reason only
            Log::Warning(fmt::format("Camera '{}' renders nothing: {}", camera.Name(), reason), camera.GetSceneObject());
            camera.SetDegenerateLogged(true);
        }
        return false;
    }
    camera.SetDegenerateLogged(false);

    RenderTexture* target = camera.TargetTexture().get();
    PixelRect viewport;
    if (target) {
        viewport = camera.PixelRectangle();
    } else {
        // Without a texture of its own the camera shares the frame target, or the back buffer when
        // that is null, and its viewport is worked out from the size of whichever it is.
        target = frameTarget.Target();
        const int w = target ? frameTarget.Width() : device.Width();
        const int h = target ? frameTarget.Height() : device.Height();
        viewport = camera.PixelRectangleOn(w, h);
    }
    // Must come before the pooled images: RenderTexture raises a size of 0 to 1, so an empty
    // viewport would otherwise get a real image.
    if (viewport.width <= 0 || viewport.height <= 0) return false;
    GatherImageEffects(camera);
    if (effects.empty()) {
        DrawCamera(camera, target, viewport, camera.WorldToCameraMatrix(), camera.ProjectionMatrix());
        return true;
    }
    // The camera draws into a pooled image of its viewport (multisampled like its target); each effect
    // turns the current image into the next, and the last one goes into the viewport of the target.
    const int samples = target ? target->AntiAliasing() : 1;
    RenderTexture* image = RenderTexture::GetTemporary(viewport.width, viewport.height, 24, samples);
    DrawCamera(camera, image, PixelRect{0, 0, viewport.width, viewport.height}, camera.WorldToCameraMatrix(),
               camera.ProjectionMatrix());
    for (ImageEffect* effect : effects) {
        RenderTexture* next = RenderTexture::GetTemporary(viewport.width, viewport.height);
        // After the swap, next is the image no longer needed. If effect 1 draws A into B, B
        // becomes current and A is released; if it returns false, A stays current and the unused B
        // is released. Either way exactly one image is held when the loop goes on.
        if (effect->OnRenderImage(image, next)) std::swap(image, next);
        RenderTexture::ReleaseTemporary(next);
    }
    context.Blit(*image, target, viewport);
    RenderTexture::ReleaseTemporary(image);
    return true;
}

// The order of components on the object is the order in which the effects are chained; disabled
// ones are left out.
void SceneRenderer::GatherImageEffects(Camera& camera) {
    effects.clear();
    const SceneObject* object = camera.GetSceneObject();
    if (!object) return;
    for (const auto& component : object->Components()) {
        auto* effect = dynamic_cast<ImageEffect*>(component.get());
        if (effect && effect->IsActiveAndEnabled()) effects.push_back(effect);
    }
}

void SceneRenderer::ClearFor(Camera& camera) {
    const glm::vec4 background = camera.BackgroundColor().ToVector4();
    switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox: {
        // Colour is cleared as well, so the background shows when neither the camera nor the
        // settings have a sky. The camera's own sky wins over the one in the settings.
        context.Clear(true, true, background);
        Material* sky = camera.SkyboxMaterial() ? camera.SkyboxMaterial().get() : RenderSettings::Skybox().get();
        if (sky) context.DrawSkybox(*sky);
        break;
    }
    case CameraClearFlags::SolidColor: context.Clear(true, true, background); break;
    // Keeps the colour already in the target, so this camera draws over earlier ones without being
    // hidden by their depth.
    case CameraClearFlags::Depth: context.Clear(false, true, background); break;
    case CameraClearFlags::Nothing: break;
    }
}

void SceneRenderer::DrawCamera(Camera& camera, RenderTexture* target, PixelRect viewport, const Matrix4x4& view,
                               const Matrix4x4& projection) {
    // A refused pass was never begun, so there is nothing to end.
    if (!context.BeginPass(target, viewport, view.Glm(), projection.Glm())) return;
    ClearFor(camera);
    drawList.Build(camera, view, projection, *missingMaterial, &context.Shaders());
    for (const DrawList::Item& item : drawList.Items()) {
        context.DrawMesh(*item.mesh, item.submesh, *item.material, item.matrix.Glm(), item.renderer->PropertyBlock());
    }
    context.EndPass();
}

void SceneRenderer::DrawGizmos() {
    Camera* camera = Camera::Main();
    // Gizmos belong to the frame, so a main camera that draws into its own texture gets none.
    if (!camera || camera->TargetTexture() || !camera->CanRender()) return;
    RenderTexture* target = frameTarget.Target();
    const int w = target ? frameTarget.Width() : device.Width();
    const int h = target ? frameTarget.Height() : device.Height();
    const PixelRect viewport = camera->PixelRectangleOn(w, h);
    const Matrix4x4 view = camera->WorldToCameraMatrix();
    // No clear follows, because the gizmos go on top of what the cameras have drawn.
    if (!context.BeginPass(target, viewport, view.Glm(), camera->ProjectionMatrix().Glm())) return;
    Gizmos::Render(context, *gizmoMesh, *gizmoMaterial, view);
    context.EndPass();
}

// A failed frame was never drawn, so whatever the back buffer holds is not its picture.
bool SceneRenderer::ReadFrame(Image& out) const { return !frameFailed && device.ReadBackbuffer(out); }

bool SceneRenderer::SaveScreenshot(const std::string& path, std::string& error) const {
    Image image;
    if (!ReadFrame(image)) {
        error = frameFailed ? fmt::format("the frame for {} could not be drawn (see the lines above)", path)
                            : fmt::format("could not read the frame for {}", path);
        return false;
    }
    return image.WritePng(path, error);
}

} // namespace engine
