/*
 * Turns immediate-mode calls into quads in one shared draw list, which is emptied on its first use
 * in a new frame. Label and Button flip their rectangle to the draw list's bottom-up pixels, add
 * the background and then the text over it. Button also carries a press from frame to frame in the
 * shared state, known by its rectangle, since a control has no object of its own. GUILayout
 * computes the next rectangle and passes it on.
 */
#include "engine/ui/GUI.h"

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

namespace {

// glyphs and quads are scratch buffers, refilled as text and boxes are drawn so their memory is
// reused; the list and the press outlive a call.
struct GuiState {
    UiDrawList list;
    long frame = -1;
    Rect pressed{-1, -1, 0, 0};  // the button rectangle the held press began on
    bool pressActive = false;
    std::vector<PlacedGlyph> glyphs;
    std::vector<UiVertex> quads;
};
GuiState& State() {
    static GuiState s;
    return s;
}

GUIStyle MakeLabel() { return GUIStyle(); }

GUIStyle MakeButton() {
    GUIStyle s;
    s.alignment = TextAnchor::MiddleCenter;
    s.background = Color(0.16f, 0.17f, 0.2f, 0.9f);
    s.backgroundPressed = Color(0.3f, 0.32f, 0.38f, 0.95f);
    s.padding = {8, 8, 4, 4};
    return s;
}

// GUI rectangles are from the top; the draw list's pixels from the bottom.
Rect ToScreen(const Rect& r) { return {r.x, static_cast<float>(Screen::Height()) - r.y - r.height, r.width, r.height}; }

// On a screen 1080 high, a mouse y of 1000 from the bottom becomes 80 from the top.
Vector2 PointerInGui() {
    const Vector2 p = Input::MousePosition();
    return {p.x, static_cast<float>(Screen::Height()) - p.y};
}

void DrawBox(const Rect& screen, const Color& color) {
    if (color.a <= 0) return;
    GuiState& s = State();
    s.quads.clear();
    const std::uint32_t c = UiVertex::Pack(color);
    // Corners are relative to the rectangle's own bottom-left; Add gets its place on the screen as
    // the origin.
    s.quads.push_back({{0, 0}, {0, 0}, c});
    s.quads.push_back({{0, screen.height}, {0, 1}, c});
    s.quads.push_back({{screen.width, screen.height}, {1, 1}, c});
    s.quads.push_back({{screen.width, 0}, {1, 0}, c});
    s.list.Add(nullptr, nullptr, s.quads.data(), s.quads.size(), screen.Min(), 1.0f);
}

void DrawText(const Rect& screen, const std::string& text, const GUIStyle& style) {
    GuiState& s = State();
    TextSettings t;
    t.font = Font::Default().get();
    t.pixelSize = style.fontSize;
    // A 200 by 60 button in the built-in style, padded 8, 8, 4, 4, leaves 184 by 52 for its text.
    t.width = screen.width - style.padding.x - style.padding.y;
    t.height = screen.height - style.padding.z - style.padding.w;
    t.alignment = style.alignment;
    t.wrap = style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    if (!t.font) return;
    TextGenerator::Generate(text, t, s.glyphs);
    s.quads.clear();
    TextGenerator::AppendQuads(s.glyphs, style.textColor, s.quads);
    // The origin is the bottom-left corner, so the bottom padding (w) is added, not the top.
    // Rounding puts it on a whole pixel.
    const Vector2 origin(std::round(screen.x + style.padding.x), std::round(screen.y + style.padding.w));
    s.list.Add(GlyphAtlas::Instance().Texture().get(), nullptr, s.quads.data(), s.quads.size(), origin, 1.0f);
}

}  // namespace

UiDrawList& GUI::FrameList() {
    GuiState& s = State();
    if (s.frame != Time::FrameCount()) {
        s.list.Clear();
        s.frame = Time::FrameCount();
    }
    return s.list;
}

// Going through FrameList makes a frame without GUI calls give an empty list, not the last
// frame's.
const UiDrawList& GUI::DrawList() { return FrameList(); }

const GUIStyle& GUI::LabelStyle() {
    static const GUIStyle s = MakeLabel();
    return s;
}
const GUIStyle& GUI::ButtonStyle() {
    static const GUIStyle s = MakeButton();
    return s;
}
const GUIStyle& GUI::Style(const std::string& name) { return name == "button" ? ButtonStyle() : LabelStyle(); }

void GUI::Label(const Rect& rect, const std::string& text) { Label(rect, text, LabelStyle()); }
bool GUI::Button(const Rect& rect, const std::string& text) { return Button(rect, text, ButtonStyle()); }

void GUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style) {
    FrameList();
    const Rect screen = ToScreen(rect);
    DrawBox(screen, style.background);
    DrawText(screen, text, style);
}

bool GUI::Button(const Rect& rect, const std::string& text, const GUIStyle& style) {
    FrameList();
    GuiState& s = State();
    const Vector2 p = PointerInGui();
    const bool over = rect.Contains(p);
    // The press is handled before the release, so both within one frame still make a click.
    if (Input::GetMouseButtonDown(0) && over) {
        s.pressed = rect;
        s.pressActive = true;
    }
    // Matched by value: a button whose rectangle changes while held loses the press.
    const bool mine = s.pressActive && s.pressed == rect;
    bool clicked = false;
    if (mine && Input::GetMouseButtonUp(0)) {
        // A release outside ends the press without a click.
        clicked = over;
        s.pressActive = false;
    }
    const Rect screen = ToScreen(rect);
    DrawBox(screen, mine && Input::GetMouseButton(0) && over ? style.backgroundPressed : style.background);
    DrawText(screen, text, style);
    return clicked;
}

void GUILayout::BeginVertical(float left, float top) {
    x = left;
    y = top;
}

void GUILayout::EndVertical() {}

// Only y moves: from (10, 10), controls 40 and 30 high start at y 10 and 50, and the next at 80.
Rect GUILayout::Next(float width, float height) {
    const Rect r{x, y, width, height};
    y += height;
    return r;
}

void GUILayout::Label(const std::string& text, float width, float height, const GUIStyle& style) {
    GUI::Label(Next(width, height), text, style);
}

bool GUILayout::Button(const std::string& text, float width, float height, const GUIStyle& style) {
    return GUI::Button(Next(width, height), text, style);
}

}  // namespace engine::ui
