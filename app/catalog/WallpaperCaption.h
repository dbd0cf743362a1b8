#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace app {

struct WallpaperItem;

// The words a screen shows for one wallpaper: its name and, below it, its one-line description or
// its hint. A line the item leaves empty keeps the text the layout gave it, so content without
// names still reads well (the name falls back to the scene name).
class WallpaperCaption : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> subtitle;
    bool subtitleShowsHint = false;  // the hint ("Tilt to look around") in place of the description

    void Show(const WallpaperItem& item);
};

}  // namespace app
