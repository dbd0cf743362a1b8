#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace app {

// On the row template of the wallpaper list: the row's label and the scene name of its wallpaper.
class WallpaperListItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> uiText;  // the label that shows the scene name
    std::string sceneName;
};

}  // namespace app
