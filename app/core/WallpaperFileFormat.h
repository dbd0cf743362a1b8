#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/core/WallpaperFileError.h"
#include "app/core/WallpaperFilePrefs.h"

namespace app {

// The wallpaper files' byte format: one MS-NRBF record stream holding a WallpaperFilePrefs object
// with its single text member. The app, the live-wallpaper service and the preview all read it, so
// the writer emits exactly one shape, and the reader accepts exactly that shape (with any library
// name), stops at the end record and ignores whatever follows it.
//
//   header  00 | root id 1 | header id -1 | major 1 | minor 0           (ints: 32-bit little-endian)
//   library 0C | library id 2 | library name
//   class   05 | object id 1 | "WallpaperFilePrefs" | member count 1 | "name" | type 01 | library id 2
//   value   06 | object id 3 | name        or   0A (null)
//   end     0B
// Texts are a 7-bit-group length (low bits first, at most 5 bytes) followed by UTF-8 bytes.
class WallpaperFileFormat {
public:
    // The library name written into the library record.
    static constexpr std::string_view LIBRARY_NAME = "Pellar.App, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::string Encode(const WallpaperFilePrefs& prefs);
    // Parses one stream from the start of bytes. Nothing for a wrong record type or value, a bad or
    // oversized length prefix, a text that is not UTF-8, or a stream cut short; error (when given)
    // then names path (used only in the message), the offset of the first fault and what it is.
    [[nodiscard]] static std::optional<WallpaperFilePrefs> Decode(std::string_view bytes, const std::string& path,
                                                                  WallpaperFileError* error = nullptr);
};

}  // namespace app
