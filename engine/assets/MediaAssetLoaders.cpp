// Textures and video clips as assets that content files name by path (a catalog record's
// preview image and preview video).
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoClip.h"

namespace engine {

namespace {

std::shared_ptr<Texture2D> LoadPngTexture(const std::string& contentPath, const std::string& filePath) {
    std::string error;
    auto texture = Texture2D::Load(filePath, error);
    if (!texture) Log::Error(contentPath + ": not a readable PNG image (" + error + ")");
    return texture;
}

std::shared_ptr<VideoClip> LoadVideoClip(const std::string& contentPath, const std::string& filePath) {
    std::string error;
    auto clip = VideoClip::Load(contentPath, filePath, error);
    if (!clip) Log::Error(contentPath + ": not a playable video (" + error + ")");
    return clip;
}

[[maybe_unused]] const bool texturesRegistered = RegisterAssetLoader<Texture2D>("Texture2D", ".png", &LoadPngTexture);
[[maybe_unused]] const bool clipsRegistered = RegisterAssetLoader<VideoClip>("VideoClip", ".mp4", &LoadVideoClip);

}  // namespace

}  // namespace engine
