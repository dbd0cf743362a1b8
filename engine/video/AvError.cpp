/*
 * Formats FFmpeg error codes for messages; av_strerror writes a generic text even for codes it
 * does not know.
 */
#include "engine/video/AvError.h"

extern "C" {
#include <libavutil/error.h>
}

#include <fmt/format.h>

namespace engine {

std::string AvError(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof(buffer));
    return fmt::format("{} ({})", buffer, code);
}

}  // namespace engine
