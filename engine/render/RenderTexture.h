#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class Image;

// A texture cameras and blits draw into. Created on first use (or by Create) while a device is live;
// Release frees the GPU storage and the next use makes it again. With antiAliasing > 1 drawing goes to a
// multisampled buffer that is resolved into the sampled texture when the texture is next read.
class RenderTexture : public Texture {
public:
    // depthBits: 0 (no depth), 16 or 24. antiAliasing: 1, 2, 4 or 8 samples (clamped to what the device has).
    RenderTexture(int width, int height, int depthBits = 24, int antiAliasing = 1);
    ~RenderTexture() override;

    int DepthBits() const { return depthBits; }
    int AntiAliasing() const { return antiAliasing; }
    // Changing size or sampling of a created texture releases it first.
    void SetSize(int newWidth, int newHeight);
    void SetAntiAliasing(int samples);

    bool Create();
    void Release();
    bool IsCreated();

    // The backend's render target to draw into (its multisampled buffer when antiAliasing > 1); creates
    // on demand, 0 on failure.
    unsigned int Framebuffer();
    // Called after drawing into Framebuffer(): the sampled texture must be resolved before it is read.
    void MarkDrawn() { needsResolve = antiAliasing > 1; }
    // Reads the resolved colour into image (rows top to bottom); false with a log line when it cannot.
    bool ReadPixels(Image& image);

    unsigned int PrepareForSampling() override;

    // Pooled textures for image effects and intermediate frames: a released texture with the same
    // description is handed out again instead of making a new one.
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0, int antiAliasing = 1);
    static void ReleaseTemporary(RenderTexture* texture);
    // Frees the pooled textures nobody holds.
    static void ReleaseUnusedTemporaries();
    // What the pool holds: textures of a size (in use or free), and those handed out and not released.
    static int TemporaryCount(int width, int height);
    static int TemporariesInUse();

private:
    void Resolve();
    void DestroyGl();

    int depthBits = 24;
    int antiAliasing = 1;
    bool needsResolve = false;
    unsigned int target = 0;  // the backend's render target around the colour texture
};

} // namespace engine
