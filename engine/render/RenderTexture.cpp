/*
 * Manages a colour texture with its framebuffers and depth storage, plus a pool of such textures
 * for short-lived use. Framebuffer, ResolvedFramebuffer and PrepareForSampling all go through
 * Create, which returns at once while the texture is live, so storage appears on first use and
 * again after a release or a lost device. With multisampling, drawing goes to a second
 * framebuffer, and MarkDrawn must follow it: Resolve copies the samples into the texture only when
 * that flag is set.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl31.h>
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/render/GlDebug.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"

namespace engine {

namespace {
// Rounds down to 8, 4, 2 or 1: a request for 6 gives 4, and zero or a negative number gives 1.
int NormaliseSamples(int samples) {
    if (samples >= 8) return 8;
    if (samples >= 4) return 4;
    if (samples >= 2) return 2;
    return 1;
}

// Creating and resolving happen in the middle of passes (a texture sampled while drawing elsewhere):
// they put the framebuffer bindings back as they found them.
class FramebufferBindingGuard {
public:
    FramebufferBindingGuard() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    }
    ~FramebufferBindingGuard() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    }
    FramebufferBindingGuard(const FramebufferBindingGuard&) = delete;
    FramebufferBindingGuard& operator=(const FramebufferBindingGuard&) = delete;

private:
    GLint draw = 0;
    GLint read = 0;
};

struct PoolEntry {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
};
// Entries own their textures through unique_ptr, so the raw pointers handed out stay valid when
// the vector grows and moves its entries.
std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}
} // namespace

RenderTexture::RenderTexture(int w, int h, int depth, int aa) : Texture(GpuMemory::Kind::RenderTarget) {
    width = std::max(1, w);
    height = std::max(1, h);
    // Rounds up to a supported depth: 1 to 16 become 16, anything larger becomes 24.
    depthBits = depth <= 0 ? 0 : (depth <= 16 ? 16 : 24);
    antiAliasing = NormaliseSamples(aa);
    wrapMode = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() { DestroyGl(); }

void RenderTexture::SetSize(int newWidth, int newHeight) {
    newWidth = std::max(1, newWidth);
    newHeight = std::max(1, newHeight);
    // An unchanged size keeps the storage and its contents; a real change drops both, and the next
    // use allocates again.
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
    // GL names are deleted only while the device that made them is alive, since in a later device
    // the same numbers could belong to other objects. The fields are zeroed in either case.
    const bool live = glTexture && GraphicsDevice::IsAlive(glGeneration);
    if (live) {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (msaaFbo) glDeleteFramebuffers(1, &msaaFbo);
        if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
        if (msaaColor) glDeleteRenderbuffers(1, &msaaColor);
        if (msaaDepth) glDeleteRenderbuffers(1, &msaaDepth);
    }
    fbo = msaaFbo = depthBuffer = msaaColor = msaaDepth = 0;
    DeleteGlTexture();
    needsResolve = false;
}

void RenderTexture::Release() { DestroyGl(); }

bool RenderTexture::Create() {
    if (HasLiveGlTexture()) return true;
    DestroyGl();  // forget names of a device that is gone
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) return false;
    // The request stays in antiAliasing and only this local is clamped: asking for 8 on a device
    // with 4 allocates 4, while pool lookups still compare 8.
    const int samples = std::min(antiAliasing, std::max(1, device->MaxSamples()));
    FramebufferBindingGuard keepBindings;

    glGenTextures(1, &glTexture);
    glGeneration = device->Generation();
    glBindTexture(GL_TEXTURE_2D, glTexture);
    // Storage made this way is immutable, which is why a new size needs a new texture.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    ApplySampler(false);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glTexture, 0);
    // 16 bits is depth only; 24 comes packed with stencil and therefore uses the combined
    // attachment point.
    const GLenum depthFormat = depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8;
    const GLenum depthAttachment = depthBits == 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT;
    // With multisampling the depth buffer belongs to the multisampled framebuffer instead, because
    // drawing happens there and the resolve copies colour alone.
    if (depthBits > 0 && samples <= 1) {
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, depthBuffer);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE && samples > 1) {
        glGenFramebuffers(1, &msaaFbo);
        glGenRenderbuffers(1, &msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        if (depthBits > 0) {
            glGenRenderbuffers(1, &msaaDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, msaaDepth);
        }
        // Overwrites the first status, so the check below covers whichever framebuffer was
        // completed last.
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const std::string glError = GlDebug::TakeGlErrors("RenderTexture creation");
    // A complete framebuffer is not enough: a reported GL error also fails creation. The partial
    // objects are destroyed, so the next use tries again from nothing.
    if (status != GL_FRAMEBUFFER_COMPLETE || !glError.empty()) {
        Log::Error(fmt::format("RenderTexture {}x{} ({} samples, depth {}): {}", width, height, samples,
                                     depthBits,
                                     glError.empty() ? fmt::format("glCheckFramebufferStatus failed: 0x{:04X}", status)
                                                     : glError));
        DestroyGl();
        return false;
    }
    // Colour and depth at 4 bytes a pixel, and the multisampled pair of each.
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t depthBytes = depthBits > 0 ? 4 * pixels : 0;
    // For 100x100 with depth and 4 samples: 40,000 bytes of colour plus 4 * (40,000 + 40,000)
    // gives 360,000. Without multisampling it is 40,000 + 40,000 = 80,000.
    const std::size_t sampled = msaaColor ? static_cast<std::size_t>(samples) * (4 * pixels + depthBytes) : 0;
    gpuMemory.Set(4 * pixels + (msaaColor ? 0 : depthBytes) + sampled, glGeneration);
    return true;
}

// Test the result before binding it: the 0 returned on failure is also the name of the default
// framebuffer.
unsigned int RenderTexture::Framebuffer() {
    if (!Create()) return 0;
    return msaaFbo ? msaaFbo : fbo;
}

void RenderTexture::Resolve() {
    // When the device limit reduced the samples to 1 there is no multisampled framebuffer, and the
    // drawing already went into the texture even if the flag is set.
    if (!needsResolve || !msaaFbo) return;
    FramebufferBindingGuard keepBindings;
    GLint scissor = GL_FALSE;
    glGetIntegerv(GL_SCISSOR_TEST, &scissor);
    glDisable(GL_SCISSOR_TEST);  // a blit is clipped by the scissor
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    needsResolve = false;
}

unsigned int RenderTexture::ResolvedFramebuffer() {
    if (!Create()) return 0;
    Resolve();
    return fbo;
}

unsigned int RenderTexture::PrepareForSampling() {
    if (!Create()) return 0;
    Resolve();
    if (samplerDirty) {
        glBindTexture(GL_TEXTURE_2D, glTexture);
        ApplySampler(false);
    }
    return glTexture;
}

// Looks for a free entry with the same size, depth and samples, and adds one if none fits. The
// pool keeps ownership, so callers give the texture back through ReleaseTemporary and never delete
// it. A reused texture is not cleared and can still show its last user's image.
RenderTexture* RenderTexture::GetTemporary(int w, int h, int depth, int aa) {
    // Building the probe makes no GL objects. It lets a request for depth 20 and 3 samples match a
    // pooled texture stored as 24 and 2.
    RenderTexture probe(w, h, depth, aa);  // normalises the description the same way
    for (PoolEntry& e : Pool()) {
        RenderTexture& t = *e.texture;
        if (!e.inUse && t.width == probe.width && t.height == probe.height && t.depthBits == probe.depthBits &&
            t.antiAliasing == probe.antiAliasing) {
            e.inUse = true;
            // The previous holder may have changed these, and they are not part of the match.
            t.SetFilterMode(FilterMode::Bilinear);
            t.SetWrapMode(TextureWrapMode::Clamp);
            return &t;
        }
    }
    Pool().push_back({std::make_unique<RenderTexture>(w, h, depth, aa), true});
    return Pool().back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    for (PoolEntry& e : Pool()) {
        if (e.texture.get() == texture) {
            // Only marks the entry free; its GPU storage stays allocated for reuse until
            // ReleaseUnusedTemporaries.
            e.inUse = false;
            return;
        }
    }
    Log::Warning("RenderTexture::ReleaseTemporary: the texture was not made by GetTemporary");
}

void RenderTexture::ReleaseUnusedTemporaries() {
    auto& pool = Pool();
    // Destroys the free textures, so a pointer kept after ReleaseTemporary dangles from here on.
    std::erase_if(pool, [](const PoolEntry& e) { return !e.inUse; });
}

// Compares with the stored sizes, which are at least 1, so asking for 0 finds nothing.
int RenderTexture::TemporaryCount(int w, int h) {
    return static_cast<int>(std::count_if(Pool().begin(), Pool().end(), [w, h](const PoolEntry& e) {
        return e.texture->width == w && e.texture->height == h;
    }));
}

int RenderTexture::TemporariesInUse() {
    return static_cast<int>(std::count_if(Pool().begin(), Pool().end(), [](const PoolEntry& e) { return e.inUse; }));
}

} // namespace engine
