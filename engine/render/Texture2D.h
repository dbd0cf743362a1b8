#pragma once
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

// A 2D RGBA8 texture with a CPU copy of its pixels. uv (0, 0) is the bottom-left corner of the picture,
// as the image appears in a PNG viewer.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height);
    explicit Texture2D(Image pixels);

    // Loads a PNG; nullptr with error ("<path>: <reason>") when it cannot.
    [[nodiscard]] static std::shared_ptr<Texture2D> Load(const std::string& path, std::string& error);
    // Loads a PNG or, when that fails, logs the path once and returns the shared magenta placeholder.
    static std::shared_ptr<Texture2D> LoadOrPlaceholder(const std::string& path);

    // Shared built-ins: opaque white (the default of an unset texture property) and the magenta placeholder.
    static std::shared_ptr<Texture2D> White();
    static std::shared_ptr<Texture2D> MissingPlaceholder();

    bool UseMipmaps() const { return mipmaps; }
    void SetUseMipmaps(bool value);

    // Pixel (x, y) from the bottom-left, as uv addresses it.
    Image::Rgba GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Image::Rgba color);
    // Replaces all pixels (rows from the top, as in a PNG) and the size.
    void SetPixels(const Image& image);
    // Marks the CPU pixels for upload at the next use.
    void Apply() { pixelsDirty = true; }
    const Image& Pixels() const { return image; }

    unsigned int PrepareForSampling() override;

private:
    Image image;  // rows from the top
    bool mipmaps = true;
    bool pixelsDirty = true;
};

} // namespace engine
