#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

// On the row template of the wallpaper list: the row's label and the scene name of its wallpaper.
class WallpaperListItem : public engine::Behaviour {
public:
    // The text label that shows the scene name; typed as the label's behaviour until the UI
    // toolkit's text component exists (the layout names it with {"object", "component"}).
    engine::Ref<engine::Behaviour> uiText;
    std::string sceneName;
};

}  // namespace app
