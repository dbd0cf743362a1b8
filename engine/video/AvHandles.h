#pragma once
#include <string>

extern "C" {
struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
}

namespace engine {

// The FFmpeg objects of one read through a file, freed together however the read ends.
struct AvHandles {
    // Bounds of what a video may ask of the machine. The largest picture is DCI 4K, more than any
    // phone screen shows (a 8192x4320 clip of 300 KB would ask 1.6 GB of decoder frames); the
    // threads are enough to decode a screen-sized clip in time on a phone's cores.
    static constexpr int MAX_SIDE = 4096;
    static constexpr long MAX_PIXELS = 4096L * 2160L;
    static constexpr int MAX_DECODER_THREADS = 4;
    // Opening and reading the stream headers of a file of ours takes milliseconds; a file that
    // takes longer is not one (a slow mount, a crafted stream).
    static constexpr double OPEN_SECONDS = 5.0;

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;

    // Opens path and reads its stream headers, or false with error ("<path>: <reason>"). Only a regular
    // file is handed to FFmpeg (a pipe would block it for ever), and FFmpeg's reads stop at the
    // deadline of OPEN_SECONDS from now (readSeconds from now for the reads that follow, 0: none).
    [[nodiscard]] bool Open(const std::string& path, std::string& error);
    // The deadline for the reads after Open: seconds from now, or none for <= 0.
    void SetReadDeadline(double seconds);
    // The picture size of a stream, refused (false with error) past MAX_SIDE or MAX_PIXELS.
    [[nodiscard]] static bool CheckSize(const std::string& path, int width, int height, std::string& error);

    AvHandles() = default;
    ~AvHandles();
    AvHandles(const AvHandles&) = delete;
    AvHandles& operator=(const AvHandles&) = delete;

private:
    static int Interrupted(void* self);
    long long deadlineNanos = 0;  // steady clock; 0: no deadline
};

}  // namespace engine
