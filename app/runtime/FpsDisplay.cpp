/*
 * Counts frames in LateUpdate and turns the count into a rate whenever an interval has passed.
 * OnGUI draws the last finished rate, so the number holds still between updates.
 */
#include "app/runtime/FpsDisplay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/GUI.h"

namespace app {

PELLAR_COMPONENT(FpsDisplay) { t.Field("interval", &FpsDisplay::interval); }

void FpsDisplay::LateUpdate() {
    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    dt = now - startTime;
    ++flameCnt;
    if (dt >= interval) {
        // Divides by the time that really passed, which can overshoot interval: 13 frames in 0.21
        // seconds give 61.9, shown as 61.
        fps = static_cast<int>(std::trunc(static_cast<float>(flameCnt) / dt));
        flameCnt = 0;
        startTime = now;
    }
}

void FpsDisplay::OnGUI() {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    const int row = h / 10;
    engine::ui::GUIStyle style = engine::ui::GUI::LabelStyle();
    style.alignment = engine::ui::TextAnchor::UpperLeft;
    style.fontSize = static_cast<float>(row);
    style.textColor = engine::Color::White();
    engine::ui::GUI::Label({0.0f, static_cast<float>(h - row), static_cast<float>(w), static_cast<float>(row)},
                           fmt::format("FPS:{}", fps), style);
}

}  // namespace app
