#pragma once
#include <cstdint>
#include <string>

#include "engine/render/GpuMemory.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

// Base of everything a material can sample: 2D textures and render textures. The GL object is made on
// first use with a live graphics device and remade after the device changed.
class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int Width() const { return width; }
    int Height() const { return height; }

    FilterMode GetFilterMode() const { return filterMode; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode GetWrapMode() const { return wrapMode; }
    void SetWrapMode(TextureWrapMode mode);

    // Does the device work sampling needs (makes the texture, uploads changed pixels, resolves a
    // multisampled target, applies the sampler) and returns the backend's texture to sample; 0 when
    // there is no device or the texture cannot be made (the caller then samples the placeholder).
    // Draw time only.
    virtual unsigned int PrepareForSampling() = 0;
    // The backend's texture as it stands, with no device work: 0 before the first PrepareForSampling
    // or after its device went away.
    unsigned int GlName() const;

protected:
    Texture() = default;
    explicit Texture(GpuMemory::Kind memoryKind) : gpuMemory(memoryKind) {}
    // Drops the device texture if it belongs to the live device; forgets it either way.
    void DeleteGlTexture();
    // True when the device texture is valid for the current device; forgets stale ones.
    bool HasLiveGlTexture();
    void ApplySampler(bool hasMipmaps);

    std::string name;
    int width = 0;
    int height = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    bool samplerDirty = true;
    unsigned int glTexture = 0;
    std::uint64_t glGeneration = 0;
    // What the GL texture (and, for a render texture, its buffers) takes on the device.
    GpuMemory::Allocation gpuMemory{GpuMemory::Kind::Texture};
};

} // namespace engine
