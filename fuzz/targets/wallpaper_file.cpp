// Any bytes as a wallpaper file: the reader refuses or reads a name; what it reads, the writer writes
// back to bytes that read the same. Any text that is UTF-8 survives a write and a read.
#include <cstdint>
#include <string>

#include "app/core/WallpaperFileFormat.h"
#include "engine/core/Utf8.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    app::WallpaperFileError error;
    if (const auto read = app::WallpaperFileFormat::Decode(bytes, "fuzz", &error)) {
        fuzz::Require(!read->name || engine::Utf8::IsValid(*read->name), "a name read is UTF-8");
        const auto again = app::WallpaperFileFormat::Decode(app::WallpaperFileFormat::Encode(*read), "fuzz");
        fuzz::Require(again && again->name == read->name, "what was read writes back and reads the same");
    } else {
        fuzz::Require(error.Failed(), "a refused stream says why");
        fuzz::Require(error.Offset() >= -1 && error.Offset() <= static_cast<long>(size), "a fault lies within the stream");
    }
    app::WallpaperFilePrefs written{engine::Utf8::Repair(bytes)};
    const auto back = app::WallpaperFileFormat::Decode(app::WallpaperFileFormat::Encode(written), "fuzz");
    fuzz::Require(back && back->name == written.name, "a written name reads back equal");
    return 0;
}
