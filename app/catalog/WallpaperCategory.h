#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/catalog/WallpaperItem.h"

namespace app {

// A named group of wallpapers shown as one carousel, in this order.
struct WallpaperCategory {
    std::string CategoryName;
    std::vector<std::shared_ptr<const WallpaperItem>> Wallpapers;
};

}  // namespace app
