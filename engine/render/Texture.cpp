/*
 * Keeps the part of a texture that does not depend on its pixels: the GL name, the device
 * generation it was made under, and the sampler state. A name counts only while GraphicsDevice
 * says its generation is alive. The mode setters make no GL calls; they raise samplerDirty, and
 * ApplySampler clears it once the parameters are written.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl31.h>

#include "engine/render/GraphicsDevice.h"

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
    // A name from a dead generation must not reach glDeleteTextures: the current context may have
    // given the same number to another texture.
    if (glTexture && GraphicsDevice::IsAlive(glGeneration)) glDeleteTextures(1, &glTexture);
    glTexture = 0;
    glGeneration = 0;
    gpuMemory.Clear();
}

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

void Texture::ApplySampler(bool hasMipmaps) {
    // Expects the texture bound to GL_TEXTURE_2D.
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    switch (filterMode) {
    case FilterMode::Point:
        // A mipmap filter on a texture without its mip levels would leave it incomplete, and GL
        // samples an incomplete texture as black.
        minFilter = hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magFilter = GL_NEAREST;
        break;
    case FilterMode::Bilinear: minFilter = hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR; break;
    // Magnification stays GL_LINEAR, since GL has no mipmap filters for it.
    case FilterMode::Trilinear: minFilter = hasMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR; break;
    }
    GLint wrap = GL_REPEAT;
    if (wrapMode == TextureWrapMode::Clamp) wrap = GL_CLAMP_TO_EDGE;
    if (wrapMode == TextureWrapMode::Mirror) wrap = GL_MIRRORED_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    samplerDirty = false;
}

} // namespace engine
