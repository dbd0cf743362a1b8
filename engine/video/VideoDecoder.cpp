#include "engine/video/VideoDecoder.h"

#include <chrono>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include "engine/video/AvError.h"
#include "engine/video/AvHandles.h"

namespace engine {

namespace {
// How long the main thread waits for a frame that is due before it shows what it has: far more
// than one frame takes to decode, so only a stalled worker reaches it.
constexpr auto LATE_FRAME_WAIT = std::chrono::seconds(2);
// In bytes, so room for 64 RGBA pixels.
constexpr size_t ROW_SLACK = 256;
}  // namespace

// Only ever destroyed as itself, so the handles' destructor need not be virtual.
struct VideoDecoder::Codec : AvHandles {
    SwsContext* scaler = nullptr;
    int stream = -1;
    double timeBase = 0;
    // Subtracted from timestamps, so a stream that does not begin at 0 still plays from time 0.
    int64_t startPts = 0;
    std::string path;
    // Set once the end of input has been signalled to the decoder; no packets are read after that
    // until a loop restarts.
    bool draining = false;
    long decoded = 0;        // across loops
    long decodedInLoop = 0;
    double loopOffset = 0;   // seconds added to this loop's times
    double loopLength = 0;   // end of the last frame of this loop, in the loop's own time

    // Runs before the base destructor frees the FFmpeg handles; a null scaler is accepted.
    ~Codec() { sws_freeContext(scaler); }
};

VideoDecoder::VideoDecoder() = default;

// The thread must be joined first: destroying a joinable std::thread ends the program.
VideoDecoder::~VideoDecoder() { Stop(); }

bool VideoDecoder::Start(const std::string& path, int outWidth, int outHeight, bool looping, std::string& error) {
    Stop();
    auto c = std::make_unique<Codec>();
    c->path = path;
    if (!c->Open(path, error)) return false;
    c->SetReadDeadline(0);  // the worker reads as the clip plays; Stop ends it
    const AVCodec* decoder = nullptr;
    c->stream = av_find_best_stream(c->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (c->stream < 0 || !decoder) {
        error = fmt::format("{}: no decodable video stream", path);
        return false;
    }
    AVStream* stream = c->format->streams[c->stream];
    c->timeBase = av_q2d(stream->time_base);
    c->startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0) frameRate = av_q2d(stream->avg_frame_rate);
    c->codec = avcodec_alloc_context3(decoder);
    if (!c->codec || avcodec_parameters_to_context(c->codec, stream->codecpar) < 0) {
        error = fmt::format("{}: cannot set up the {} decoder", path, decoder->name);
        return false;
    }
    if (!AvHandles::CheckSize(path, c->codec->width, c->codec->height, error)) return false;
    // Decoding is the worker's whole job, but every thread holds frames of its own: bounded.
    c->codec->thread_count = AvHandles::MAX_DECODER_THREADS;
    c->codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    int rc = avcodec_open2(c->codec, decoder, nullptr);
    if (rc < 0) {
        error = fmt::format("{}: cannot open the {} decoder: {}", path, decoder->name, AvError(rc));
        return false;
    }
    c->packet = av_packet_alloc();
    c->frame = av_frame_alloc();
    if (!c->packet || !c->frame || outWidth <= 0 || outHeight <= 0) {
        error = fmt::format("{}: cannot decode into a {}x{} picture", path, outWidth, outHeight);
        return false;
    }
    codec = std::move(c);
    width = outWidth;
    height = outHeight;
    stopping = false;
    finished = false;
    failure.clear();
    loop = looping;
    free.clear();
    ready.clear();
    for (int i = 0; i < QUEUE_FRAMES; ++i) {
        auto f = std::make_unique<Frame>();
        // The converters may write a few pixels past the last row.
        f->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4 + ROW_SLACK);
        free.push_back(std::move(f));
    }
    worker = std::thread([this] { Run(); });
    return true;
}

void VideoDecoder::Stop() {
    // A worker that has already returned is still joinable, so this also cleans up after a clip
    // that ended.
    if (worker.joinable()) {
        {
            // Changing the flag under the mutex keeps the worker from missing the wake-up between
            // testing its condition and going to sleep.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        // The worker finishes the DecodeNext it is in before it sees the flag; only then may the
        // codec and frames go. Frames handed out by FrameAt are invalid from here on.
        worker.join();
    }
    codec.reset();
    free.clear();
    ready.clear();
}

// The worker reads the flag when it reaches the end of the file. Once it has finished, turning
// looping on does not wake it; that takes a new Start.
void VideoDecoder::SetLoop(bool value) {
    std::lock_guard lock(mutex);
    loop = value;
}

void VideoDecoder::Run() {
    for (;;) {
        std::unique_ptr<Frame> slot;
        {
            std::unique_lock lock(mutex);
            // With all slots in ready the worker sleeps here, which is what limits how far it runs
            // ahead.
            changed.wait(lock, [this] { return stopping || !free.empty(); });
            if (stopping) return;
            slot = std::move(free.back());
            free.pop_back();
        }
        // Decodes without the lock, so FrameAt can take ready frames meanwhile; the slot belongs
        // to this thread alone until it is queued.
        bool ok = DecodeNext(*slot);
        {
            std::lock_guard lock(mutex);
            if (ok) ready.push_back(std::move(slot));
            else {
                // The slot holds no new frame, so it goes back, and finished tells FrameAt not to
                // wait for more.
                free.push_back(std::move(slot));
                finished = true;
            }
        }
        changed.notify_all();
        if (!ok) return;
    }
}

// Asks the decoder for a frame first and feeds it one packet whenever it wants more input,
// repeating until a frame comes out, the clip ends or an error stops it.
bool VideoDecoder::DecodeNext(Frame& into) {
    Codec& c = *codec;
    for (;;) {
        int rc = avcodec_receive_frame(c.codec, c.frame);
        if (rc == 0) {
            AVFrame* f = c.frame;
            // Reuses the scaler while size and format stay the same and makes a new one if the
            // stream changes them midway.
            c.scaler = sws_getCachedContext(c.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), width, height,
                                            AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!c.scaler) {
                std::lock_guard lock(mutex);
                failure = fmt::format("{}: cannot convert {}x{} frames", c.path, f->width, f->height);
                return false;
            }
            // GL's first row is the bottom one: read the source bottom-up (its planes from their last
            // rows with negative strides). Flipping the destination instead would be wrong: the
            // converters write a few pixels past the end of a row, into the row written before.
            const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(f->format));
            const uint8_t* planes[4] = {};
            int planeStrides[4] = {};
            for (int i = 0; i < 4 && f->data[i]; ++i) {
                bool palette = i == 1 && desc && (desc->flags & AV_PIX_FMT_FLAG_PAL);
                // Planes 1 and 2 carry chroma, which may have fewer rows: with log2_chroma_h 1 a
                // height of 1080 gives 540, and an odd 1081 rounds up to 541.
                int rows = (i == 1 || i == 2) && desc ? AV_CEIL_RSHIFT(f->height, desc->log2_chroma_h) : f->height;
                // Points at the last row: 540 rows of 960 bytes start at offset 960 * 539 = 517440
                // and step by -960. A palette is a colour table, not rows, so it is passed
                // unchanged.
                planes[i] = palette ? f->data[i] : f->data[i] + static_cast<ptrdiff_t>(f->linesize[i]) * (rows - 1);
                planeStrides[i] = palette ? f->linesize[i] : -f->linesize[i];
            }
            uint8_t* rows[1] = {into.pixels.data()};
            int strides[1] = {width * 4};
            sws_scale(c.scaler, planes, planeStrides, 0, f->height, rows, strides);
            int64_t pts = f->best_effort_timestamp;
            // With a time base of 1/90000 and startPts 1500, pts 4500 is 3000 / 90000 s, one
            // thirtieth. Without a timestamp the frame count decides: frame 15 at 30 per second is
            // 0.5 s.
            double inLoop = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - c.startPts) * c.timeBase
                                                  : static_cast<double>(c.decodedInLoop) / frameRate;
            into.time = c.loopOffset + inLoop;
            into.index = c.decoded++;
            ++c.decodedInLoop;
            double end = inLoop + (f->pkt_duration > 0 ? static_cast<double>(f->pkt_duration) * c.timeBase : 1.0 / frameRate);
            // Keeps the latest end seen, so the next loop begins where the last frame stops being
            // shown.
            if (end > c.loopLength) c.loopLength = end;
            av_frame_unref(f);
            return true;
        }
        if (rc == AVERROR_EOF) {
            bool again;
            {
                std::lock_guard lock(mutex);
                again = loop && !stopping;
            }
            // A pass that gave no frame ends the clip, as looping over it would seek forever
            // without filling a slot.
            if (!again || c.decodedInLoop == 0) return false;
            if (av_seek_frame(c.format, c.stream, c.startPts, AVSEEK_FLAG_BACKWARD) < 0) {
                std::lock_guard lock(mutex);
                failure = fmt::format("{}: cannot seek back to the start to loop", c.path);
                return false;
            }
            // After its end the decoder takes no packets until it is flushed.
            avcodec_flush_buffers(c.codec);
            // Times keep rising across loops, which FrameAt relies on: a 3 s clip starts its
            // passes at 0, 3 and 6.
            c.loopOffset += c.loopLength;
            c.loopLength = 0;
            c.decodedInLoop = 0;
            c.draining = false;
            continue;
        }
        if (rc != AVERROR(EAGAIN)) {
            std::lock_guard lock(mutex);
            failure = fmt::format("{}: decoding failed: {}", c.path, AvError(rc));
            return false;
        }
        // The decoder wants input but the end was already signalled, so nothing is left to give
        // it.
        if (c.draining) return false;
        rc = av_read_frame(c.format, c.packet);
        if (rc < 0) {
            // A read error is recorded but otherwise treated like the end of the file, so frames
            // still inside the decoder come out.
            if (rc != AVERROR_EOF) {
                std::lock_guard lock(mutex);
                failure = fmt::format("{}: reading stopped: {}", c.path, AvError(rc));
            }
            avcodec_send_packet(c.codec, nullptr);  // drain what the decoder still holds
            c.draining = true;
            continue;
        }
        // Packets of other streams, such as audio, are dropped.
        if (c.packet->stream_index == c.stream) {
            rc = avcodec_send_packet(c.codec, c.packet);
            // A damaged packet costs its frame, not the clip.
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                std::lock_guard lock(mutex);
                if (failure.empty()) failure = fmt::format("{}: a damaged frame was skipped: {}", c.path, AvError(rc));
            }
        }
        av_packet_unref(c.packet);
    }
}

const VideoDecoder::Frame* VideoDecoder::FrameAt(double time) {
    if (!worker.joinable()) return nullptr;
    std::unique_lock lock(mutex);
    // One deadline for the whole call, so repeated wake-ups do not extend the wait.
    auto deadline = std::chrono::steady_clock::now() + LATE_FRAME_WAIT;
    for (;;) {
        bool released = false;
        // Drops the front only when the next frame is due too. With frames at 0.00, 0.03 and 0.07
        // and time 0.05, the first goes and 0.03 stays in front. One frame is always kept, so
        // there is still a picture when the worker lags or has ended.
        while (ready.size() >= 2 && ready[1]->time <= time) {
            free.push_back(std::move(ready.front()));
            ready.pop_front();
            released = true;
        }
        if (released) changed.notify_all();
        if (!ready.empty() && ready.front()->time > time) return nullptr;  // before the first frame
        // The front frame is due; it is the one to show once the next is known to be later.
        if (!ready.empty() && (ready.size() >= 2 || finished)) return ready.front().get();
        if (ready.empty() && finished) return nullptr;
        // Waiting releases the mutex, which the worker needs to queue a frame; each wake-up checks
        // the queue afresh. On a timeout the caller gets the older frame if there is one.
        if (changed.wait_until(lock, deadline) == std::cv_status::timeout)
            return ready.empty() ? nullptr : ready.front().get();
    }
}

// Also requires that FrameAt has moved on to the last frame, so frames still queued behind the
// front keep this false.
bool VideoDecoder::Finished() {
    std::lock_guard lock(mutex);
    return finished && ready.size() <= 1;
}

// Returns a copy, since the worker may change the text. It can also hold the note of a skipped
// packet, after which decoding goes on, so text here does not by itself mean that the worker
// stopped.
std::string VideoDecoder::Failure() {
    std::lock_guard lock(mutex);
    return failure;
}

}  // namespace engine
