/*
 * Opens a media file, copies what its headers say about one video stream, then decodes that stream
 * to the end to count its frames. The header fields are filled before any decoding, so a probe
 * that fails later leaves info partly filled, with the frames counted so far. Each packet sent to
 * the decoder is followed by taking out every frame that is ready, and a final flush brings out
 * the rest.
 */
#include "engine/video/VideoProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <fmt/format.h>

#include "engine/video/AvError.h"
#include "engine/video/AvHandles.h"

namespace engine {

bool VideoProbe::Probe(const std::string& path, Info& info, std::string& error) {
    info = Info{};
    AvHandles h;
    if (!h.Open(path, error)) return false;
    const int streamIndex = av_find_best_stream(h.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (streamIndex < 0) {
        error = fmt::format("{}: no video stream", path);
        return false;
    }
    AVStream* stream = h.format->streams[streamIndex];
    info.container = h.format->iformat->name;
    info.codec = avcodec_get_name(stream->codecpar->codec_id);
    info.width = stream->codecpar->width;
    info.height = stream->codecpar->height;
    // A zero denominator means the rate is unknown, so frameRate stays 0; 30000/1001 gives about
    // 29.97.
    if (stream->avg_frame_rate.den != 0) info.frameRate = av_q2d(stream->avg_frame_rate);
    // The stream counts its duration in its own time_base: 30720 ticks of 1/15360 make 2 seconds.
    // The container's duration, in AV_TIME_BASE units, is the fallback; with neither, the result
    // stays 0.
    if (stream->duration != AV_NOPTS_VALUE) {
        info.durationSeconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    } else if (h.format->duration != AV_NOPTS_VALUE) {
        info.durationSeconds = static_cast<double>(h.format->duration) / AV_TIME_BASE;
    }

    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) {
        error = fmt::format("{}: no decoder for {}", path, info.codec);
        return false;
    }
    h.codec = avcodec_alloc_context3(decoder);
    h.packet = av_packet_alloc();
    h.frame = av_frame_alloc();
    if (!h.codec || !h.packet || !h.frame) {
        error = fmt::format("{}: out of memory", path);
        return false;
    }
    avcodec_parameters_to_context(h.codec, stream->codecpar);
    int rc = avcodec_open2(h.codec, decoder, nullptr);
    if (rc < 0) {
        error = fmt::format("{}: avcodec_open2({}) failed: {}", path, decoder->name, AvError(rc));
        return false;
    }
    // One packet may yield no frame or several. EAGAIN (more input needed) and EOF (fully drained)
    // both end a round normally.
    auto receiveAll = [&]() -> bool {
        for (;;) {
            const int r = avcodec_receive_frame(h.codec, h.frame);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) {
                error = fmt::format("{}: decoding failed: {}", path, AvError(r));
                return false;
            }
            ++info.frameCount;
            av_frame_unref(h.frame);
        }
    };
    while ((rc = av_read_frame(h.format, h.packet)) >= 0) {
        if (h.packet->stream_index == streamIndex) {
            const int sent = avcodec_send_packet(h.codec, h.packet);
            av_packet_unref(h.packet);
            if (sent < 0) {
                error = fmt::format("{}: avcodec_send_packet failed: {}", path, AvError(sent));
                return false;
            }
            if (!receiveAll()) return false;
        } else {
            av_packet_unref(h.packet);
        }
    }
    // The loop ends on any negative code, so a read error must be told apart from the real end.
    if (rc != AVERROR_EOF) {
        error = fmt::format("{}: av_read_frame failed: {}", path, AvError(rc));
        return false;
    }
    // A null packet starts draining: frames the decoder held back for reordering come out now, and
    // without it the count could fall short.
    avcodec_send_packet(h.codec, nullptr);
    return receiveAll();
}

} // namespace engine
