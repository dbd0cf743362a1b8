#pragma once
#include <memory>

namespace engine {

class GraphicsDevice;
class QualitySettings;
class RenderContext;
class RenderTexture;

// Where the screen's cameras draw a frame under the current quality level: the back buffer itself at
// render scale 1 without multisampling; otherwise an intermediate texture of the scaled size (and samples)
// that Finish() stretches onto the back buffer. Rebuilt only when the screen size or the level changes.
class FrameTarget {
public:
    FrameTarget();
    ~FrameTarget();

    void Prepare(GraphicsDevice& device, QualitySettings& quality);
    // nullptr when drawing straight into the back buffer.
    RenderTexture* Target() const { return intermediate.get(); }
    int Width() const { return width; }
    int Height() const { return height; }
    int Samples() const { return samples; }
    // Copies the intermediate frame onto the back buffer (nothing to do without one).
    void Finish(RenderContext& context);

private:
    std::unique_ptr<RenderTexture> intermediate;
    int width = 0;
    int height = 0;
    int samples = 1;
    int screenWidth = -1;
    int screenHeight = -1;
    unsigned int qualityVersion = 0;
};

} // namespace engine
