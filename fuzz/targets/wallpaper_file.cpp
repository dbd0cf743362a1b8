// Any bytes as a wallpaper file: the reader refuses or reads a name; what it reads, the writer writes
// back to bytes that read the same. Any text that is UTF-8 survives a write and a read.
#include <cstdint>
#include <string>

#include "app/core/WallpaperFileError.h"
#include "app/core/WallpaperFileFormat.h"
#include "engine/core/Utf8.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    try {
        const app::WallpaperFilePrefs read = app::WallpaperFileFormat::Decode(bytes, "fuzz");
        fuzz::Require(!read.name || engine::Utf8::IsValid(*read.name), "a name read is UTF-8");
        const app::WallpaperFilePrefs again = app::WallpaperFileFormat::Decode(app::WallpaperFileFormat::Encode(read), "fuzz");
        fuzz::Require(again.name == read.name, "what was read writes back and reads the same");
    } catch (const app::WallpaperFileError& e) {
        fuzz::Require(e.Offset() >= -1 && e.Offset() <= static_cast<long>(size), "a fault lies within the stream");
    }
    app::WallpaperFilePrefs written{engine::Utf8::Repair(bytes)};
    const app::WallpaperFilePrefs back = app::WallpaperFileFormat::Decode(app::WallpaperFileFormat::Encode(written), "fuzz");
    fuzz::Require(back.name == written.name, "a written name reads back equal");
    return 0;
}
