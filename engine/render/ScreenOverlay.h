#pragma once

namespace engine {

class RenderContext;

// Something drawn over the finished frame, on the back buffer at the screen's full resolution
// (whatever the render scale): UI canvases after the cameras, the immediate-mode GUI after the
// frame's GUI pass. Added to the scene renderer by whoever owns it.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    // After every camera of the frame.
    virtual void DrawOverlay(RenderContext& context, int width, int height) = 0;
    // After the frame's immediate-mode GUI pass.
    virtual void DrawGui(RenderContext& /*context*/, int /*width*/, int /*height*/) {}
};

}  // namespace engine
