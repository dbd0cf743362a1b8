/*
 * Ties a texture's device object to the device generation that made it, so that a name left from a
 * lost device is forgotten and not deleted on its successor.
 */
#include "engine/render/Texture.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderBackend.h"

namespace engine {

Texture::~Texture() { DeleteGlTexture(); }

void Texture::SetFilterMode(FilterMode mode) {
    if (mode != filterMode) samplerDirty = true;
    filterMode = mode;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    if (mode != wrapMode) samplerDirty = true;
    wrapMode = mode;
}

void Texture::DeleteGlTexture() {
    if (glTexture && GraphicsDevice::IsAlive(glGeneration)) GraphicsDevice::CurrentBackend()->DeleteTexture(glTexture);
    glTexture = 0;
    glGeneration = 0;
    gpuMemory.Clear();
}

// Being const, it leaves a stale name in place; HasLiveGlTexture clears it.
unsigned int Texture::GlName() const {
    return glTexture && GraphicsDevice::IsAlive(glGeneration) ? glTexture : 0;
}

bool Texture::HasLiveGlTexture() {
    if (glTexture && !GraphicsDevice::IsAlive(glGeneration)) {
        glTexture = 0;  // belonged to a device that is gone; its context took the texture with it
        glGeneration = 0;
        gpuMemory.Clear();
    }
    return glTexture != 0;
}

// Call with a live glTexture and a current device, as neither is checked.
void Texture::ApplySampler(bool hasMipmaps) {
    GraphicsDevice::CurrentBackend()->SetSampler(glTexture, filterMode, wrapMode, hasMipmaps);
    samplerDirty = false;
}

} // namespace engine
