#pragma once
#include <memory>
#include <vector>

#include "app/catalog/WallpaperItem.h"

namespace app {

// An ordered list of wallpapers; the order carries meaning (index 0 is the first wallpaper).
struct WallpaperItemList {
    std::vector<std::shared_ptr<const WallpaperItem>> wallpapers;
};

}  // namespace app
