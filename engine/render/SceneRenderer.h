#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameRenderer.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Camera;
class GraphicsDevice;
class Image;
class ImageEffect;
class Material;
class Mesh;
class Renderer;
class ScreenOverlay;

// The engine's rendering step: every enabled camera, lowest depth first (ties in order of enabling),
// draws the enabled renderers it sees with the enabled lights into its target texture or the screen's
// frame target (render scale and multisampling of the current quality level), and the frame target is
// then put on the back buffer. A camera that cannot render (near >= far, no viewport area, a matrix
// that is not finite) draws nothing and says why once until it can render again.
//
// The lists it walks are kept between frames, so a steady frame allocates nothing.
class SceneRenderer : public FrameRenderer {
public:
    explicit SceneRenderer(GraphicsDevice& device);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The renderer of the live device, if any (screenshots, manual camera renders).
    static SceneRenderer* Current() { return current; }

    void RenderFrame() override;
    void RenderGui() override;
    // Overlays draw in the order added; the owner removes one before it goes.
    void AddOverlay(ScreenOverlay* overlay);
    void RemoveOverlay(ScreenOverlay* overlay);
    // Draws one camera now into its target (or the frame target); false when it drew nothing.
    bool RenderCamera(Camera& camera);

    GraphicsDevice& Device() { return device; }
    RenderContext& Context() { return context; }
    const FrameTarget& GetFrameTarget() const { return frameTarget; }
    // The plan of the last frame: its cameras in order, and the draws of the last camera drawn.
    const DrawList& LastDrawList() const { return drawList; }
    // Draw calls of the last frame.
    int DrawCalls() const { return lastDrawCalls; }
    int FramesRendered() const { return framesRendered; }
    // Whether the last frame could not be drawn at all (its target was refused); it cannot be read then.
    bool LastFrameFailed() const { return frameFailed; }

    // The last rendered frame as it is on the back buffer (rows top to bottom).
    [[nodiscard]] bool ReadFrame(Image& out) const;
    // Writes the last frame as PNG; error names the file and the failure.
    [[nodiscard]] bool SaveScreenshot(const std::string& path, std::string& error) const;

private:
    void GatherLights();
    void DrawCamera(Camera& camera, RenderTexture* target, PixelRect viewport, const Matrix4x4& view,
                    const Matrix4x4& projection);
    void ClearFor(Camera& camera);
    void DrawGizmos();
    // The enabled image effects on the camera's object, in component order, into effects.
    void GatherImageEffects(Camera& camera);

    static inline SceneRenderer* current = nullptr;
    GraphicsDevice& device;
    RenderContext context;
    FrameTarget frameTarget;
    std::unique_ptr<Material> missingMaterial;
    std::unique_ptr<Material> gizmoMaterial;
    std::unique_ptr<Mesh> gizmoMesh;
    DrawList drawList;
    std::vector<LightData> lights;
    std::vector<ScreenOverlay*> overlays;
    std::vector<ImageEffect*> effects;
    int lastDrawCalls = 0;
    int framesRendered = 0;
    bool frameFailed = false;
};

} // namespace engine
