#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "app/catalog/WallpaperCategory.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace app {

// A category's "N wallpapers ›" label, counted from the category itself so that a wallpaper added
// to the catalog shows up in it without touching the screen.
class CategoryCount : public engine::Behaviour {
public:
    std::shared_ptr<const WallpaperCategory> category;
    engine::Ref<engine::ui::Text> label;

    void OnEnable() override;

    static std::string Label(size_t count);
};

}  // namespace app
