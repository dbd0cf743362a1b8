/*
 * Fills in a failed result and composes its log line once, at construction.
 */
#include "app/core/WallpaperFileError.h"

#include <utility>

namespace app {

namespace {
std::string Describe(const std::string& path, long offset, const std::string& reason) {
    std::string text = "Wallpaper file " + path + ": " + reason;
    if (offset >= 0) text += " at offset " + std::to_string(offset);
    return text;
}
}  // namespace

// Members are initialized in declaration order, with message last, so Describe reads the finished
// members and not the moved-from parameters.
WallpaperFileError::WallpaperFileError(std::string p, long o, std::string r)
    : failed(true), path(std::move(p)), offset(o), reason(std::move(r)), message(Describe(path, offset, reason)) {}

}  // namespace app
