#pragma once
#include <optional>
#include <string>

namespace app {

// The record kept in each wallpaper file: the scene name of one wallpaper. A new record holds the
// empty name; a stream may also carry no name at all (a null member), which reads as absent.
struct WallpaperFilePrefs {
    std::optional<std::string> name = std::string();
};

}  // namespace app
