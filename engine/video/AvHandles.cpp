/*
 * Opens a media file through FFmpeg under a time limit, and checks picture sizes against fixed
 * bounds. Open sets a deadline and then reads the container and stream headers; FFmpeg calls
 * Interrupted back during blocking reads and gives up once the deadline has passed. The deadline
 * outlives Open, so callers set their own for later reads with SetReadDeadline.
 */
#include "engine/video/AvHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <chrono>
#include <limits>

#include <fmt/format.h>

#include "engine/core/FileUtil.h"
#include "engine/video/AvError.h"

namespace engine {

namespace {
long long NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// A nonzero result makes FFmpeg abandon the read with AVERROR_EXIT, which Open reports as taking
// too long.
int AvHandles::Interrupted(void* self) {
    const long long deadline = static_cast<AvHandles*>(self)->deadlineNanos;
    return deadline != 0 && NowNanos() > deadline ? 1 : 0;
}

void AvHandles::SetReadDeadline(double seconds) {
    deadlineNanos = seconds > 0 ? NowNanos() + static_cast<long long>(seconds * 1e9) : 0;
}

bool AvHandles::Open(const std::string& path, std::string& error) {
    std::string why;
    // Streams are read as they play, so the whole-file bound of other readers does not apply.
    if (!FileUtil::CheckRegular(path, &why, std::numeric_limits<size_t>::max())) {
        error = fmt::format("{}: {}", path, why);
        return false;
    }
    format = avformat_alloc_context();
    if (!format) {
        error = fmt::format("{}: cannot open: out of memory", path);
        return false;
    }
    // Set before opening, because opening already reads. FFmpeg keeps this pointer, so the object
    // must stay at its address while format lives.
    format->interrupt_callback.callback = &AvHandles::Interrupted;
    format->interrupt_callback.opaque = this;
    SetReadDeadline(OPEN_SECONDS);
    int rc = avformat_open_input(&format, path.c_str(), nullptr, nullptr);  // frees format on failure
    if (rc < 0) {
        error = fmt::format("{}: cannot open: {}", path, rc == AVERROR_EXIT ? "took longer than 5 s" : AvError(rc));
        return false;
    }
    rc = avformat_find_stream_info(format, nullptr);
    if (rc < 0) {
        error = fmt::format("{}: cannot read the streams: {}", path, rc == AVERROR_EXIT ? "took longer than 5 s" : AvError(rc));
        return false;
    }
    return true;
}

bool AvHandles::CheckSize(const std::string& path, int width, int height, std::string& error) {
    // Both bounds matter: 4096x4096 passes the side check, but its 16777216 pixels exceed the
    // 8847360 allowed.
    if (width <= MAX_SIDE && height <= MAX_SIDE && static_cast<long>(width) * height <= MAX_PIXELS) return true;
    error = fmt::format("{}: a {}x{} picture is larger than videos may be ({} pixels a side, {}x{} in all)", path, width,
                        height, MAX_SIDE, 4096, 2160);
    return false;
}

// Each FFmpeg call accepts a null handle, so an Open that stopped partway needs no cleanup of its
// own.
AvHandles::~AvHandles() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

}  // namespace engine
