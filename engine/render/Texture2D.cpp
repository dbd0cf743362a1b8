/*
 * Keeps a picture in memory and brings it to the device when it is sampled. Replacing the picture
 * or switching mipmaps marks the pixels stale, and PrepareForSampling then uploads them, or
 * returns at once when nothing is marked. Because the pixels stay in memory, the texture can be
 * made again on a new device.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderBackend.h"
#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"

namespace engine {

Texture2D::Texture2D(int w, int h) : image(w, h, {255, 255, 255, 255}) {
    width = image.Width();
    height = image.Height();
}

Texture2D::Texture2D(Image pixels) : image(std::move(pixels)) {
    width = image.Width();
    height = image.Height();
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path, std::string& error) {
    Image img;
    if (!img.LoadPng(path, error)) return nullptr;
    auto tex = std::make_shared<Texture2D>(std::move(img));
    tex->SetName(path);
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::LoadOrPlaceholder(const std::string& path) {
    std::string error;
    auto tex = Load(path, error);
    if (tex) return tex;
    LogOnce::Error("texture:" + path, "Texture not loaded: " + error);
    return MissingPlaceholder();
}

std::shared_ptr<Texture2D> Texture2D::White() {
    // One instance shared by every caller, so a change made through the pointer shows wherever it
    // is used.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(Image(2, 2, {255, 255, 255, 255}));
        t->SetName("White");
        t->SetUseMipmaps(false);
        return t;
    }();
    return white;
}

std::shared_ptr<Texture2D> Texture2D::MissingPlaceholder() {
    static const std::shared_ptr<Texture2D> missing = [] {
        auto t = std::make_shared<Texture2D>(Image(2, 2, {255, 0, 255, 255}));
        t->SetName("Missing");
        t->SetUseMipmaps(false);
        t->SetFilterMode(FilterMode::Point);
        return t;
    }();
    return missing;
}

void Texture2D::SetUseMipmaps(bool value) {
    // The mipmap choice goes to the device with the upload, so a change needs a new one.
    if (value != mipmaps) pixelsDirty = true;
    mipmaps = value;
}

// y counts from the bottom while image rows count from the top: at height 4, y 0 reads row 3.
Image::Rgba Texture2D::GetPixel(int x, int y) const { return image.Pixel(x, height - 1 - y); }

void Texture2D::SetPixel(int x, int y, Image::Rgba color) { image.SetPixel(x, height - 1 - y, color); }

void Texture2D::SetPixels(const Image& img) {
    image = img;
    width = image.Width();
    height = image.Height();
    pixelsDirty = true;
}

unsigned int Texture2D::PrepareForSampling() {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device || image.Empty()) return 0;
    RenderBackend& backend = device->Backend();
    if (!HasLiveGlTexture()) {
        glTexture = backend.CreateTexture();
        glGeneration = device->Generation();
        // A new texture has neither pixels nor sampler, even if both were up to date on the
        // previous device.
        pixelsDirty = true;
        samplerDirty = true;
    }
    if (!pixelsDirty && !samplerDirty) return glTexture;
    if (pixelsDirty) {
        // The device's first row is the bottom one: upload flipped so that uv (0, 0) is the picture's
        // bottom-left.
        Image flipped = image;
        flipped.FlipVertically();
        backend.UploadTexture(glTexture, width, height, flipped.Data(), mipmaps);
        // A full mip chain adds a third.
        const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        // Four bytes per texel: 4 x 4 with mipmaps counts 16 + 5 = 21 texels, 84 bytes.
        gpuMemory.Set(4 * (mipmaps ? texels + texels / 3 : texels), glGeneration);
        pixelsDirty = false;
    }
    // Also follows a plain upload, since the sampler depends on whether there are mipmaps.
    ApplySampler(mipmaps);
    return glTexture;
}

} // namespace engine
