#pragma once
#include <memory>
#include <string>

namespace engine {

// A video file of the content (".mp4"): what a video player plays. Loading checks that the file
// decodes and keeps its size and length; playing reads the file again.
class VideoClip {
public:
    VideoClip(std::string content, std::string file, int pixelsWide, int pixelsHigh, int frames, double seconds)
        : contentPath(std::move(content)), filePath(std::move(file)), width(pixelsWide), height(pixelsHigh),
          frameCount(frames), duration(seconds) {}

    // Null, with error ("<path>: <reason>"), when the file does not hold a video stream whose frames decode.
    [[nodiscard]] static std::shared_ptr<VideoClip> Load(const std::string& contentPath, const std::string& filePath, std::string& error);

    const std::string& ContentPath() const { return contentPath; }
    const std::string& FilePath() const { return filePath; }
    int Width() const { return width; }
    int Height() const { return height; }
    int FrameCount() const { return frameCount; }
    double Length() const { return duration; }

private:
    std::string contentPath;
    std::string filePath;
    int width;
    int height;
    int frameCount;
    double duration;
};

}  // namespace engine
