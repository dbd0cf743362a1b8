/*
 * Fills the title and subtitle texts of a layout from one wallpaper item.
 */
#include "app/catalog/WallpaperCaption.h"

#include "app/catalog/WallpaperItem.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

PELLAR_COMPONENT(WallpaperCaption) {
    t.Field("title", &WallpaperCaption::title);
    t.Field("subtitle", &WallpaperCaption::subtitle);
    t.Field("subtitleShowsHint", &WallpaperCaption::subtitleShowsHint);
}

void WallpaperCaption::Show(const WallpaperItem& item) {
    if (title) title->SetText(item.DisplayTitle());
    // With the hint asked for but empty, the description takes its place; the reverse does not
    // hold.
    const std::string& line = subtitleShowsHint && !item.hint.empty() ? item.hint : item.description;
    if (subtitle && !line.empty()) subtitle->SetText(line);
}

}  // namespace app
