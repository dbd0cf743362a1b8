#pragma once
#include <stdexcept>
#include <string>

namespace app {

// A wallpaper file that exists but cannot be read, parsed or written. It ends the operation that
// asked for the name; whoever delivered that operation logs it.
class WallpaperFileError : public std::runtime_error {
public:
    // offset: where in the stream the fault lies, or -1 when it is not about a place in the stream.
    WallpaperFileError(std::string path, long offset, std::string reason);

    const std::string& Path() const { return path; }
    long Offset() const { return offset; }
    const std::string& Reason() const { return reason; }

private:
    std::string path;
    long offset;
    std::string reason;
};

}  // namespace app
