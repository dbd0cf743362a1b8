#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/TextGenerator.h"

namespace engine::ui {

// How an immediate-mode GUI control looks: text size and colour, where the text sits, and the
// background (none for labels). Copied from the built-in "label" and "button" styles and changed.
struct GUIStyle {
    float fontSize = 28;
    Color textColor = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    Color background = Color::Clear();
    Color backgroundPressed = Color::Clear();
    Vector4 padding{0.0f};  // left, right, top, bottom, pixels
};

}  // namespace engine::ui
