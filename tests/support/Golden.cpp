/*
 * Checks a rendered image against a stored PNG: load the golden, compare, and only on a mismatch
 * write pictures and build the message. The update switch is handled before the golden is read, so
 * a golden that does not exist yet can be created that way. On a plain pass message is left as the
 * caller had it.
 */
#include "tests/support/Golden.h"

#include <cstdlib>

#include <fmt/format.h>

namespace testing_support {

using engine::Image;

bool MatchesGolden(const Image& actual, const std::string& goldenPath, int tolerance, long allowedPixels,
                   const std::string& failurePrefix, std::string& message) {
    // Only the exact value "1" rewrites the golden; unset, empty or "true" still compares.
    const char* update = std::getenv("PELLAR_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::string error;
        if (!actual.WritePng(goldenPath, error)) {
            message = "cannot update golden: " + error;
            return false;
        }
        message = "golden updated: " + goldenPath;
        return true;
    }
    Image expected;
    std::string error;
    if (!expected.LoadPng(goldenPath, error)) {
        message = "cannot read golden image " + error;
        std::string why;
        // There is no golden to diff against, so only the actual image is written; why keeps a
        // write failure apart from the load error.
        if (!actual.WritePng(failurePrefix + ".actual.png", why)) message += "; " + why;
        return false;
    }
    const Image::Difference d = Image::Compare(actual, expected, tolerance);
    if (d.Passed(allowedPixels)) return true;
    // The pictures that show the difference; a failure to write them is said after the difference.
    std::string unwritten;
    if (!actual.WritePng(failurePrefix + ".actual.png", error)) unwritten += "; " + error;
    if (!Image::DifferenceImage(actual, expected, tolerance).WritePng(failurePrefix + ".diff.png", error)) unwritten += "; " + error;
    if (!d.sizeMatches) {
        message = fmt::format("{}: size {}x{} differs from golden {}x{}; actual written to {}.actual.png",
                              goldenPath, actual.Width(), actual.Height(), expected.Width(), expected.Height(),
                              failurePrefix);
    } else {
        message = fmt::format("{}: {} pixels differ by more than {} (max delta {}, {} allowed); see {}.diff.png",
                              goldenPath, d.pixelsOverTolerance, tolerance, d.maxChannelDelta, allowedPixels,
                              failurePrefix);
    }
    message += unwritten;
    return false;
}

}  // namespace testing_support
