// Video clips as assets that content files name by path (a catalog record's preview video).
// Textures and the other render assets load in engine/render/RenderAssets.cpp.
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/core/Log.h"
#include "engine/video/VideoClip.h"

namespace engine {

namespace {

std::shared_ptr<VideoClip> LoadVideoClip(const std::string& contentPath, const std::string& filePath) {
    std::string error;
    auto clip = VideoClip::Load(contentPath, filePath, error);
    if (!clip) Log::Error(contentPath + ": not a playable video (" + error + ")");
    return clip;
}

[[maybe_unused]] const bool clipsRegistered = RegisterAssetLoader<VideoClip>("VideoClip", ".mp4", &LoadVideoClip);

}  // namespace

}  // namespace engine
