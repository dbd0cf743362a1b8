/*
 * Writes a category's wallpaper count into a label whenever the component is enabled.
 */
#include "app/catalog/CategoryCount.h"

#include "engine/core/ComponentTypeBuilder.h"

namespace app {

PELLAR_COMPONENT(CategoryCount) {
    t.Field("category", &CategoryCount::category);
    t.Field("label", &CategoryCount::label);
}

// Zero takes the plural: "0 wallpapers ›", "1 wallpaper ›", "2 wallpapers ›".
std::string CategoryCount::Label(size_t count) {
    return std::to_string(count) + (count == 1 ? " wallpaper ›" : " wallpapers ›");
}

void CategoryCount::OnEnable() {
    if (label && category) label->SetText(Label(category->Wallpapers.size()));
}

}  // namespace app
