#include "engine/video/VideoClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <fmt/format.h>

#include "engine/video/AvError.h"
#include "engine/video/AvHandles.h"

namespace engine {

// Catalog records name their preview videos, so clips load at start-up: the file is read packet by
// packet (a frame each) and only its first frame is decoded, to know that it plays.
std::shared_ptr<VideoClip> VideoClip::Load(const std::string& contentPath, const std::string& filePath, std::string& error) {
    AvHandles h;
    // Reading the whole file to count its frames is bounded too: a clip of ours reads in far less.
    if (!h.Open(filePath, error)) return nullptr;
    h.SetReadDeadline(AvHandles::OPEN_SECONDS);
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(h.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) {
        error = fmt::format("{}: no decodable video stream", filePath);
        return nullptr;
    }
    const AVCodecParameters* parameters = h.format->streams[stream]->codecpar;
    if (!AvHandles::CheckSize(filePath, parameters->width, parameters->height, error)) return nullptr;
    h.codec = avcodec_alloc_context3(decoder);
    h.packet = av_packet_alloc();
    h.frame = av_frame_alloc();
    if (!h.codec || !h.packet || !h.frame || avcodec_parameters_to_context(h.codec, parameters) < 0 ||
        avcodec_open2(h.codec, decoder, nullptr) < 0) {
        error = fmt::format("{}: cannot open the {} decoder", filePath, decoder->name);
        return nullptr;
    }
    int packets = 0;
    bool decoded = false;
    while (av_read_frame(h.format, h.packet) >= 0) {
        if (h.packet->stream_index == stream) {
            ++packets;
            if (!decoded && avcodec_send_packet(h.codec, h.packet) >= 0)
                decoded = avcodec_receive_frame(h.codec, h.frame) == 0;
        }
        av_packet_unref(h.packet);
    }
    if (!decoded && avcodec_send_packet(h.codec, nullptr) >= 0) decoded = avcodec_receive_frame(h.codec, h.frame) == 0;
    if (!decoded || packets == 0 || parameters->width <= 0 || parameters->height <= 0) {
        error = fmt::format("{}: holds no video frames that decode", filePath);
        return nullptr;
    }
    const AVStream* s = h.format->streams[stream];
    double duration = 0;
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0) duration = static_cast<double>(s->duration) * av_q2d(s->time_base);
    else if (h.format->duration != AV_NOPTS_VALUE && h.format->duration > 0)
        duration = static_cast<double>(h.format->duration) / AV_TIME_BASE;
    else if (s->avg_frame_rate.num > 0 && s->avg_frame_rate.den > 0) duration = packets / av_q2d(s->avg_frame_rate);
    return std::make_shared<VideoClip>(contentPath, filePath, parameters->width, parameters->height, packets, duration);
}

}  // namespace engine
