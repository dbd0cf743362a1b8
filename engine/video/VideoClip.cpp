#include "engine/video/VideoClip.h"

#include "engine/video/VideoProbe.h"

namespace engine {

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& contentPath, const std::string& filePath, std::string& error) {
    VideoProbe::Info info;
    std::string why;
    if (!VideoProbe::Probe(filePath, info, why)) {
        error = why;
        return nullptr;
    }
    if (info.frameCount <= 0 || info.width <= 0 || info.height <= 0) {
        error = filePath + ": holds no video frames";
        return nullptr;
    }
    return std::make_shared<VideoClip>(contentPath, filePath, info.width, info.height, info.frameCount, info.durationSeconds);
}

}  // namespace engine
