#pragma once

namespace engine {

// The rendering step of the frame: the engine calls it once per frame after LateUpdate and
// OnPreRender. The GLES renderer implements it; logic tests run without one.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void RenderFrame() = 0;
    // After the immediate-mode GUI pass of the same frame: draws what it asked for.
    virtual void RenderGui() {}
};

}  // namespace engine
