#pragma once
#include <string>

namespace app {

// Why a wallpaper file that exists could not be read, parsed or written: the file, where in the
// stream the fault lies and what it is. The file code hands it back as a result (it never throws);
// whoever asked for the name logs it. A default one is no failure.
class WallpaperFileError {
public:
    WallpaperFileError() = default;
    // offset: where in the stream the fault lies, or -1 when it is not about a place in the stream.
    WallpaperFileError(std::string path, long offset, std::string reason);

    bool Failed() const { return failed; }
    const std::string& Path() const { return path; }
    long Offset() const { return offset; }
    const std::string& Reason() const { return reason; }
    // "Wallpaper file PATH: REASON at offset N", the line to log.
    const std::string& Message() const { return message; }

private:
    bool failed = false;
    std::string path;
    long offset = -1;
    std::string reason;
    std::string message;
};

}  // namespace app
