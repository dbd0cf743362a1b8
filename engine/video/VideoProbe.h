#pragma once
#include <string>

namespace engine {

// What an MP4 (or any container FFmpeg reads) holds in its first video stream, found by decoding every
// frame: used by tests and by `pellar render` to check what it wrote.
class VideoProbe {
public:
    struct Info {
        std::string container;  // e.g. "mov,mp4,m4a,3gp,3g2,mj2"
        std::string codec;      // e.g. "h264"
        int width = 0;
        int height = 0;
        int frameCount = 0;     // frames decoded
        double durationSeconds = 0.0;
        double frameRate = 0.0;
    };
    // False with error naming the file and the failed step.
    [[nodiscard]] static bool Probe(const std::string& path, Info& info, std::string& error);
};

} // namespace engine
