#pragma once
#include <string>

#include "engine/ui/GUIStyle.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class UiDrawList;

// The immediate-mode GUI that components use in OnGUI: labels and buttons in pixel rectangles with
// y down from the top of the screen. Text comes from the toolkit's own text layout and glyph
// atlas; what a frame's GUI pass asks for is drawn once over everything after that pass. A button
// returns true on the frame the primary pointer is released over it after being pressed on it.
class GUI {
public:
    // The built-in styles, by name ("label", "button"); others give the label style.
    static const GUIStyle& Style(const std::string& name);
    static const GUIStyle& LabelStyle();
    static const GUIStyle& ButtonStyle();

    static void Label(const Rect& rect, const std::string& text);
    static void Label(const Rect& rect, const std::string& text, const GUIStyle& style);
    static bool Button(const Rect& rect, const std::string& text);
    static bool Button(const Rect& rect, const std::string& text, const GUIStyle& style);

    // What this frame's GUI pass asked for (screen pixels from the bottom-left); the next frame's pass
    // starts it afresh.
    static const UiDrawList& DrawList();

private:
    static UiDrawList& FrameList();
};

// Controls placed one under the other, each the size asked for, from the area's top-left.
class GUILayout {
public:
    static void BeginVertical(float x = 0, float y = 0);
    static void EndVertical();
    static void Label(const std::string& text, float width, float height, const GUIStyle& style = GUI::LabelStyle());
    static bool Button(const std::string& text, float width, float height, const GUIStyle& style = GUI::ButtonStyle());

private:
    static Rect Next(float width, float height);
    static inline float x = 0, y = 0;
};

}  // namespace engine::ui
