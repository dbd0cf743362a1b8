/*
 * Holds an off-screen colour target whose GPU storage is made late: construction and resizing only
 * record a description, and Create turns it into a texture plus a render target when something
 * first draws into, reads or samples it. Reading paths go through Resolve so that multisampled
 * drawing reaches the plain texture. The generation stored at creation tells whether the handles
 * belong to a live device. A process-wide pool hands textures out again by matching descriptions.
 */
#include "engine/render/RenderTexture.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"
#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"

namespace engine {

namespace {
// Rounds down to a supported count: 6 becomes 4, 3 becomes 2, and 0 or a negative number becomes
// 1.
int NormaliseSamples(int samples) {
    if (samples >= 8) return 8;
    if (samples >= 4) return 4;
    if (samples >= 2) return 2;
    return 1;
}

// The entry owns its texture through a pointer, so the address given to a caller stays valid when
// the vector grows.
struct PoolEntry {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
};
std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}
} // namespace

RenderTexture::RenderTexture(int w, int h, int depth, int aa) : Texture(GpuMemory::Kind::RenderTarget) {
    width = std::max(1, w);
    height = std::max(1, h);
    depthBits = depth <= 0 ? 0 : (depth <= 16 ? 16 : 24);
    antiAliasing = NormaliseSamples(aa);
    wrapMode = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() { DestroyGl(); }

void RenderTexture::SetSize(int newWidth, int newHeight) {
    newWidth = std::max(1, newWidth);
    newHeight = std::max(1, newHeight);
    if (newWidth == width && newHeight == height) return;
    Release();
    width = newWidth;
    height = newHeight;
}

void RenderTexture::SetAntiAliasing(int samples) {
    samples = NormaliseSamples(samples);
    if (samples == antiAliasing) return;
    Release();
    antiAliasing = samples;
}

bool RenderTexture::IsCreated() { return HasLiveGlTexture(); }

void RenderTexture::DestroyGl() {
    // Handles of a device that is gone are only forgotten: deleting them through the current
    // backend could hit unrelated objects of another device.
    if (target && glTexture && GraphicsDevice::IsAlive(glGeneration)) {
        GraphicsDevice::CurrentBackend()->DeleteRenderTarget(target);
    }
    target = 0;
    DeleteGlTexture();
    needsResolve = false;
}

void RenderTexture::Release() { DestroyGl(); }

bool RenderTexture::Create() {
    if (HasLiveGlTexture()) return true;
    DestroyGl();  // forget what a device that is gone held
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) return false;
    RenderBackend& backend = device->Backend();
    // The request in antiAliasing stays as it was and only this creation is capped: 8 samples on a
    // device with a limit of 4 allocate 4.
    const int samples = std::min(antiAliasing, std::max(1, device->MaxSamples()));
    glTexture = backend.CreateTexture();
    glGeneration = device->Generation();
    backend.AllocateTexture(glTexture, width, height);
    ApplySampler(false);
    RenderBackend::TargetDesc desc;
    desc.width = width;
    desc.height = height;
    desc.colorTexture = glTexture;
    desc.depthBits = depthBits;
    desc.samples = samples;
    std::string error;
    target = backend.CreateRenderTarget(desc, error);
    if (!target) {
        Log::Error(fmt::format("RenderTexture {}x{} ({} samples, depth {}): {}", width, height, samples, depthBits,
                               error));
        // The texture already exists here, so a failed target must take it down too; otherwise the
        // next call would find a live texture and report success.
        DestroyGl();
        return false;
    }
    // Colour and depth at 4 bytes a pixel, and the multisampled pair of each.
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t depthBytes = depthBits > 0 ? 4 * pixels : 0;
    // For 100x100 with depth at 4 samples this is 4 * (40000 + 40000) = 320000 bytes and the total
    // below is 360000; at 1 sample the total is 80000.
    const std::size_t sampled = samples > 1 ? static_cast<std::size_t>(samples) * (4 * pixels + depthBytes) : 0;
    gpuMemory.Set(4 * pixels + (samples > 1 ? 0 : depthBytes) + sampled, glGeneration);
    return true;
}

unsigned int RenderTexture::Framebuffer() {
    if (!Create()) return 0;
    return target;
}

void RenderTexture::Resolve() {
    if (!needsResolve) return;
    GraphicsDevice::CurrentBackend()->ResolveRenderTarget(target, width, height);
    needsResolve = false;
}

bool RenderTexture::ReadPixels(Image& image) {
    if (!Create()) return false;
    Resolve();
    image.Resize(width, height);
    std::string error;
    if (!GraphicsDevice::CurrentBackend()->ReadPixels(target, width, height, image.Data(), error)) {
        Log::Error(fmt::format("RenderTexture {}x{}: {}", width, height, error));
        return false;
    }
    image.FlipVertically();  // rows come from the bottom
    return true;
}

unsigned int RenderTexture::PrepareForSampling() {
    if (!Create()) return 0;
    Resolve();
    if (samplerDirty) ApplySampler(false);
    return glTexture;
}

RenderTexture* RenderTexture::GetTemporary(int w, int h, int depth, int aa) {
    // The probe costs no GPU storage, and it lets requests for 3 and for 2 samples match the same
    // pooled entry.
    RenderTexture probe(w, h, depth, aa);  // normalises the description the same way
    for (PoolEntry& e : Pool()) {
        RenderTexture& t = *e.texture;
        if (!e.inUse && t.width == probe.width && t.height == probe.height && t.depthBits == probe.depthBits &&
            t.antiAliasing == probe.antiAliasing) {
            // Filter and wrap are set back below, but the pixels of the last use stay until
            // something draws over them.
            e.inUse = true;
            t.SetFilterMode(FilterMode::Bilinear);
            t.SetWrapMode(TextureWrapMode::Clamp);
            return &t;
        }
    }
    Pool().push_back({std::make_unique<RenderTexture>(w, h, depth, aa), true});
    return Pool().back().texture.get();
}

// Only marks the entry free and keeps its storage. The caller must drop the pointer, since the
// next matching GetTemporary may hand the texture to someone else.
void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    for (PoolEntry& e : Pool()) {
        if (e.texture.get() == texture) {
            e.inUse = false;
            return;
        }
    }
    Log::Warning("RenderTexture::ReleaseTemporary: the texture was not made by GetTemporary");
}

void RenderTexture::ReleaseUnusedTemporaries() {
    auto& pool = Pool();
    std::erase_if(pool, [](const PoolEntry& e) { return !e.inUse; });
}

int RenderTexture::TemporaryCount(int w, int h) {
    return static_cast<int>(std::count_if(Pool().begin(), Pool().end(), [w, h](const PoolEntry& e) {
        return e.texture->width == w && e.texture->height == h;
    }));
}

int RenderTexture::TemporariesInUse() {
    return static_cast<int>(std::count_if(Pool().begin(), Pool().end(), [](const PoolEntry& e) { return e.inUse; }));
}

} // namespace engine
