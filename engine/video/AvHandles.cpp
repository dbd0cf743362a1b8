/*
 * Releases the FFmpeg objects; each call accepts a null handle, so a half-finished setup can be
 * freed too.
 */
#include "engine/video/AvHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace engine {

AvHandles::~AvHandles() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

}  // namespace engine
