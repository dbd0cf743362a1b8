#pragma once

extern "C" {
struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
}

namespace engine {

// The FFmpeg objects of one read through a file, freed together however the read ends.
struct AvHandles {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;

    AvHandles() = default;
    ~AvHandles();
    AvHandles(const AvHandles&) = delete;
    AvHandles& operator=(const AvHandles&) = delete;
};

}  // namespace engine
