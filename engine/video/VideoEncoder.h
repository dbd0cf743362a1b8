#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;

// Writes frames to an MP4 file through FFmpeg's libraries. H.264 when Debian's FFmpeg has an encoder for
// it (libx264 first); otherwise the first of MPEG-4 part 2, VP9 and AV1 that opens, and CodecName() says
// which. Frames of another size than the video's are scaled. Main thread only.
class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Encoders by name that Open must not use (forces the fallback, e.g. {"libx264", "libopenh264"}).
    void SetExcludedEncoders(std::vector<std::string> names) { excluded = std::move(names); }

    // width and height are rounded down to even numbers (4:2:0 needs them); fps must be 1..240.
    [[nodiscard]] bool Open(const std::string& path, int width, int height, int fps, std::string& error);
    bool IsOpen() const;
    // The encoder in use ("libx264", "mpeg4", ...) and whether it is an H.264 one.
    const std::string& CodecName() const { return codecName; }
    bool IsH264() const { return h264; }
    int Width() const { return width; }
    int Height() const { return height; }

    [[nodiscard]] bool AddFrame(const Image& frame, std::string& error);
    int FramesWritten() const { return frames; }
    // Flushes the encoder and writes the file's index; the file is complete only after this.
    [[nodiscard]] bool Finish(std::string& error);

private:
    struct State;
    [[nodiscard]] bool Drain(bool flush, std::string& error);
    void Close();

    std::unique_ptr<State> state;
    std::string codecName;
    std::string path;
    std::vector<std::string> excluded;
    bool h264 = false;
    int width = 0;
    int height = 0;
    int frames = 0;
};

} // namespace engine
