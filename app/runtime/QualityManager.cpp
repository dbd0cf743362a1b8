/*
 * Draws the overlay from the current quality settings on each OnGUI call, so a button's index is
 * also the level it sets; Start must have prepared the button style first.
 */
#include "app/runtime/QualityManager.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/GUI.h"

namespace app {

PELLAR_COMPONENT(QualityManager) {}

void QualityManager::Start() {
    // The style is held by value, so the larger font changes this overlay's buttons only.
    style = engine::ui::GUI::Style("button");
    style.fontSize = 28;
}

void QualityManager::OnGUI() {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    engine::ui::GUILayout::BeginVertical();
    const auto& levels = quality.Levels();
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (engine::ui::GUILayout::Button(levels[i].name, BUTTON_WIDTH, BUTTON_HEIGHT, style))
            quality.SetQualityLevel(static_cast<int>(i), true);
    engine::ui::GUILayout::EndVertical();
}

}  // namespace app
