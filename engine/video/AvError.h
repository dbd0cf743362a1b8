#pragma once
#include <string>

namespace engine {

// FFmpeg's text for an error code, with the code: "Invalid argument (-22)".
std::string AvError(int code);

}  // namespace engine
