#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Demuxes and decodes one video file on a worker thread into a small queue of RGBA frames of a
// chosen size (rows from the bottom, as GL textures take them), which the main thread takes by
// presentation time. The worker runs ahead until the queue is full and then waits, so memory stays
// at a few frames whatever the clip's length.
class VideoDecoder {
public:
    struct Frame {
        std::vector<std::uint8_t> pixels;  // width * height * 4 (and a little slack)
        double time = 0;                   // seconds from the start of the first loop
        long index = 0;                    // frames decoded before this one, across loops
    };

    static constexpr int QUEUE_FRAMES = 4;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the file on the calling thread (so a bad file is known at once) and starts the worker.
    // False, with error naming the file and the failed step, when it cannot.
    [[nodiscard]] bool Start(const std::string& path, int width, int height, bool loop, std::string& error);
    // Ends the worker and drops the frames.
    void Stop();
    bool IsRunning() const { return worker.joinable(); }
    void SetLoop(bool value);

    // The newest frame whose time is at or before `time`, waiting for the worker when the frame due
    // has not been decoded yet (so what shows depends on the clock only, not on the machine's speed);
    // null before the first frame or when nothing decodes. The frame stays valid until the next call.
    const Frame* FrameAt(double time);
    // True once the worker has decoded the last frame of a clip that does not loop, or failed.
    bool Finished();
    // The error that stopped decoding midway, if any (empty otherwise).
    std::string Failure();
    double FrameRate() const { return frameRate; }

private:
    struct Codec;
    void Run();
    bool DecodeNext(Frame& into);  // worker: false at the end or on a fault

    std::unique_ptr<Codec> codec;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Frame>> free;  // slots the worker may fill
    std::deque<std::unique_ptr<Frame>> ready;  // decoded, in time order; front is the one shown
    bool stopping = false;
    bool finished = false;
    bool loop = false;
    std::string failure;
    double frameRate = 30;
    int width = 0;
    int height = 0;
};

}  // namespace engine
