#pragma once
#include <string>

#include "engine/render/Image.h"

namespace testing_support {

// Golden-file check of the image tests: compares actual with the PNG at goldenPath; on failure writes
// the actual and difference images next to failurePrefix ("<prefix>.actual.png", "<prefix>.diff.png")
// and describes the failure in message. With PELLAR_UPDATE_GOLDEN=1 in the environment it rewrites
// the golden instead and passes: the switch belongs to the tests, not to the engine that ships.
[[nodiscard]] bool MatchesGolden(const engine::Image& actual, const std::string& goldenPath, int tolerance,
                                 long allowedPixels, const std::string& failurePrefix, std::string& message);

}  // namespace testing_support
