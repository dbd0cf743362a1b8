/*
 * Turns RGBA images into an MP4 file: Open picks an encoder and writes the file header, AddFrame
 * converts a picture to YUV 4:2:0 and sends it, and Finish flushes the encoder and writes the
 * trailer. Both AddFrame and Finish go through Drain, which moves finished packets from the
 * encoder to the muxer. The FFmpeg objects live in one State, whose presence is what marks the
 * encoder as open. Calls must come in the order Open, AddFrame, Finish; the last two fail with an
 * error when there is no State.
 */
#include "engine/video/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include "engine/video/AvError.h"

#include <string>

#include "engine/render/Image.h"
#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"

namespace engine {

namespace {
// Encoders in order of preference. Hardware wrappers (v4l2m2m, vaapi) are left out: they exist in the
// library but fail on machines without the device.
const char* const H264_ENCODERS[] = {"libx264", "libopenh264"};
const char* const FALLBACK_ENCODERS[] = {"mpeg4", "libvpx-vp9", "libaom-av1", "libsvtav1"};
} // namespace

struct VideoEncoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int scalerSourceW = 0;
    int scalerSourceH = 0;
    bool headerWritten = false;

    // Frees whatever was allocated so far, since FFmpeg's free functions accept null and Open may
    // fail halfway. The output file is closed before its format context goes, because
    // avformat_free_context does not close it.
    ~State() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() { Close(); }

bool VideoEncoder::IsOpen() const { return state != nullptr; }

void VideoEncoder::Close() { state.reset(); }

bool VideoEncoder::Open(const std::string& outputPath, int w, int h, int fps, std::string& error) {
    Close();
    // x264 and the muxer chat on stderr at the default level; only their errors are of interest here.
    if (av_log_get_level() == AV_LOG_INFO) av_log_set_level(AV_LOG_ERROR);
    frames = 0;
    path = outputPath;
    // Clearing the lowest bit turns 1281x721 into 1280x720; a size of 1 becomes 0 and is refused
    // below.
    width = w & ~1;
    height = h & ~1;
    if (width < 2 || height < 2) {
        error = fmt::format("{}: video size {}x{} is too small", outputPath, w, h);
        return false;
    }
    if (fps < 1 || fps > 240) {
        error = fmt::format("{}: frame rate {} is out of range 1..240", outputPath, fps);
        return false;
    }
    // Everything is built in this local State and moved to the member only at the end, so an early
    // return frees it and IsOpen stays false.
    auto s = std::make_unique<State>();
    int rc = avformat_alloc_output_context2(&s->format, nullptr, "mp4", outputPath.c_str());
    if (rc < 0 || !s->format) {
        error = fmt::format("{}: avformat_alloc_output_context2 failed: {}", outputPath, AvError(rc));
        return false;
    }

    // Try the candidates until one opens with these settings.
    std::string attempts;
    // Returns true once s->codec holds an opened context. Encoders absent from the library arrive
    // as null and are skipped without a note; only those that fail in avcodec_open2 add to
    // attempts.
    auto tryEncoder = [&](const AVCodec* codec) -> bool {
        if (!codec || codec->type != AVMEDIA_TYPE_VIDEO) return false;
        for (const std::string& name : excluded) {
            if (name == codec->name) return false;
        }
        if (avformat_query_codec(s->format->oformat, codec->id, FF_COMPLIANCE_NORMAL) != 1) return false;
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        if (!ctx) return false;
        ctx->width = width;
        ctx->height = height;
        ctx->time_base = AVRational{1, fps};
        ctx->framerate = AVRational{fps, 1};
        ctx->pix_fmt = AV_PIX_FMT_YUV420P;
        // At most two seconds between keyframes, for example 60 frames at 30 fps, which bounds how
        // far a seek has to decode.
        ctx->gop_size = fps * 2;
        ctx->max_b_frames = codec->id == AV_CODEC_ID_H264 ? 2 : 0;
        // A quarter bit per pixel: 1280x720 at 30 fps gives 6912000 bits per second. The cast
        // comes first so that the product is computed in 64 bits.
        if (codec->id == AV_CODEC_ID_MPEG4) ctx->bit_rate = static_cast<int64_t>(width) * height * fps / 4;
        // MP4 keeps the codec headers once in the file header rather than in the stream, and the
        // encoder must know this before it is opened.
        if (s->format->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        if (std::string(codec->name) == "libx264") {
            av_dict_set(&options, "preset", "veryfast", 0);
            av_dict_set(&options, "crf", "20", 0);
        }
        const int opened = avcodec_open2(ctx, codec, &options);
        av_dict_free(&options);
        if (opened < 0) {
            attempts += fmt::format(" {}: {};", codec->name, AvError(opened));
            avcodec_free_context(&ctx);
            return false;
        }
        s->codec = ctx;
        return true;
    };
    for (const char* name : H264_ENCODERS) {
        if (tryEncoder(avcodec_find_encoder_by_name(name))) break;
    }
    if (!s->codec) {
        const AVCodec* any = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (any && std::string(any->name).find("v4l2") == std::string::npos) tryEncoder(any);
    }
    if (!s->codec) {
        for (const char* name : FALLBACK_ENCODERS) {
            if (tryEncoder(avcodec_find_encoder_by_name(name))) break;
        }
    }
    if (!s->codec) {
        error = fmt::format("{}: no video encoder for MP4 could be opened (H.264, MPEG-4, VP9, AV1 tried):{}",
                            outputPath, attempts);
        return false;
    }
    codecName = s->codec->codec->name;
    h264 = s->codec->codec_id == AV_CODEC_ID_H264;
    if (!h264) {
        Log::Warning(fmt::format("Video: no H.264 encoder in this FFmpeg; encoding {} with {}", outputPath,
                                       codecName));
    }

    s->stream = avformat_new_stream(s->format, nullptr);
    if (!s->stream) {
        error = fmt::format("{}: avformat_new_stream failed", outputPath);
        return false;
    }
    // Only a wish: avformat_write_header may replace the stream's time base, which is why Drain
    // rescales the timestamps.
    s->stream->time_base = s->codec->time_base;
    s->stream->avg_frame_rate = s->codec->framerate;
    // Copied after the encoder was opened, because its extradata is ready only then, and before
    // the header that stores it.
    rc = avcodec_parameters_from_context(s->stream->codecpar, s->codec);
    if (rc < 0) {
        error = fmt::format("{}: avcodec_parameters_from_context failed: {}", outputPath, AvError(rc));
        return false;
    }
    rc = avio_open(&s->format->pb, outputPath.c_str(), AVIO_FLAG_WRITE);
    if (rc < 0) {
        error = fmt::format("{}: avio_open failed: {}", outputPath, AvError(rc));
        return false;
    }
    AVDictionary* muxOptions = nullptr;
    // Makes the trailer step move the index to the front of the file, so a player can start before
    // it has the whole file.
    av_dict_set(&muxOptions, "movflags", "+faststart", 0);
    rc = avformat_write_header(s->format, &muxOptions);
    av_dict_free(&muxOptions);
    if (rc < 0) {
        error = fmt::format("{}: avformat_write_header failed: {}", outputPath, AvError(rc));
        return false;
    }
    s->headerWritten = true;
    s->frame = av_frame_alloc();
    s->packet = av_packet_alloc();
    if (!s->frame || !s->packet) {
        error = fmt::format("{}: out of memory", outputPath);
        return false;
    }
    s->frame->format = AV_PIX_FMT_YUV420P;
    s->frame->width = width;
    s->frame->height = height;
    rc = av_frame_get_buffer(s->frame, 0);
    if (rc < 0) {
        error = fmt::format("{}: av_frame_get_buffer failed: {}", outputPath, AvError(rc));
        return false;
    }
    state = std::move(s);
    return true;
}

bool VideoEncoder::Drain(bool flush, std::string& error) {
    State& s = *state;
    for (;;) {
        const int rc = avcodec_receive_packet(s.codec, s.packet);
        // Without flush the encoder merely wants more input. After the null frame from Finish it
        // is expected to end in AVERROR_EOF, so EAGAIN then falls through to the error.
        if (rc == AVERROR(EAGAIN) && !flush) return true;
        if (rc == AVERROR_EOF) return true;
        if (rc < 0) {
            error = fmt::format("{}: avcodec_receive_packet failed: {}", path, AvError(rc));
            return false;
        }
        // If the muxer chose 1/15360 for a 30 fps video, timestamp 3 in 1/30 units becomes 1536.
        av_packet_rescale_ts(s.packet, s.codec->time_base, s.stream->time_base);
        s.packet->stream_index = s.stream->index;
        const int written = av_interleaved_write_frame(s.format, s.packet);
        av_packet_unref(s.packet);
        if (written < 0) {
            error = fmt::format("{}: av_interleaved_write_frame failed: {}", path, AvError(written));
            return false;
        }
    }
}

bool VideoEncoder::AddFrame(const Image& image, std::string& error) {
    if (!state) {
        error = "video encoder is not open";
        return false;
    }
    if (image.Empty()) {
        error = fmt::format("{}: empty frame", path);
        return false;
    }
    State& s = *state;
    // The scaler is kept between frames and rebuilt only when the source size changes; a failed
    // rebuild leaves it null, so the next call tries again.
    if (!s.scaler || s.scalerSourceW != image.Width() || s.scalerSourceH != image.Height()) {
        sws_freeContext(s.scaler);
        s.scaler = sws_getContext(image.Width(), image.Height(), AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
        s.scalerSourceW = image.Width();
        s.scalerSourceH = image.Height();
        if (!s.scaler) {
            error = fmt::format("{}: sws_getContext failed for {}x{}", path, image.Width(), image.Height());
            return false;
        }
    }
    // The encoder may still hold a reference to the previous picture's buffer; this gives the
    // frame a buffer of its own so that the conversion does not overwrite a queued picture.
    int rc = av_frame_make_writable(s.frame);
    if (rc < 0) {
        error = fmt::format("{}: av_frame_make_writable failed: {}", path, AvError(rc));
        return false;
    }
    const std::uint8_t* source[1] = {image.Data()};
    const int sourceStride[1] = {image.Width() * 4};
    sws_scale(s.scaler, source, sourceStride, 0, image.Height(), s.frame->data, s.frame->linesize);
    s.frame->pts = frames;
    rc = avcodec_send_frame(s.codec, s.frame);
    if (rc < 0) {
        error = fmt::format("{}: avcodec_send_frame failed: {}", path, AvError(rc));
        return false;
    }
    ++frames;
    return Drain(false, error);
}

bool VideoEncoder::Finish(std::string& error) {
    if (!state) {
        error = "video encoder is not open";
        return false;
    }
    State& s = *state;
    int rc = avcodec_send_frame(s.codec, nullptr);
    bool ok = rc >= 0 || rc == AVERROR_EOF;
    if (!ok) error = fmt::format("{}: flushing the encoder failed: {}", path, AvError(rc));
    if (ok) ok = Drain(true, error);
    // The trailer is written even after a failed flush, and a failure here is reported only if no
    // earlier error is already in place.
    rc = av_write_trailer(s.format);
    if (ok && rc < 0) {
        error = fmt::format("{}: av_write_trailer failed: {}", path, AvError(rc));
        ok = false;
    }
    Close();
    return ok;
}

} // namespace engine
