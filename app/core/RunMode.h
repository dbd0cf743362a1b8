#pragma once
#include <cstdint>

namespace app {

// Which situation the program runs in, as the Android side reports it.
enum class RunMode : int32_t {
    UNKNOWN = 0,      // no run mode received yet
    APPLICATION = 1,  // the catalog app in an activity
    WALLPAPER = 2,    // the device's live wallpaper
    PREVIEW = 3,      // the system's live-wallpaper preview
};

}  // namespace app
