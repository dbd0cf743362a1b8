#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/math/Color.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiVertex.h"

namespace engine::ui {

class Font;
class FontFace;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
// Lines past the rectangle's height: dropped, the last one kept ending in an ellipsis (Truncate), or
// drawn past its edge (Overflow).
enum class VerticalWrapMode { Truncate, Overflow };

// What a text is laid out with. Sizes in screen pixels.
struct TextSettings {
    const Font* font = nullptr;
    float pixelSize = 32;
    float width = 0, height = 0;  // the rectangle the text is placed in
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical = VerticalWrapMode::Overflow;
    float lineSpacing = 1.0f;     // times the font's line height
};

// One glyph of a laid-out text: its box in pixels from the rectangle's bottom-left, y up.
struct PlacedGlyph {
    float x = 0, y = 0, width = 0, height = 0;
    GlyphInfo glyph;
};

struct TextMetrics {
    float width = 0;   // the widest line
    float height = 0;  // all lines
    int lines = 0;
    bool truncated = false;  // lines were dropped and the last shown one ends in an ellipsis
};

// Lays out UTF-8 text: characters go to the first face of the font that has them (emoji sequences
// stay with the emoji face), HarfBuzz shapes each run (kerning, ligatures), lines wrap at spaces
// (or inside a word longer than the line) and at '\n', and the block is aligned in the rectangle. With
// VerticalWrapMode::Truncate only whole lines that fit the height are kept (at least one); when text
// is left over, the last kept line is cut at a word (or where it must) and ends in "\u2026".
// Glyphs come from the shared atlas, rasterised at the whole pixel size. Invalid UTF-8 bytes read
// as U+FFFD. Main thread only.
class TextGenerator {
public:
    static TextMetrics Generate(const std::string& text, const TextSettings& settings, std::vector<PlacedGlyph>& out);
    // The size the text takes unwrapped (width) or wrapped at settings.width (height).
    static TextMetrics Measure(const std::string& text, const TextSettings& settings);
    // How many layouts ran since start: what tells a steady frame from one that re-lays text.
    static std::uint64_t LayoutCount() { return layouts; }
    static void DecodeUtf8(const std::string& text, std::vector<std::uint32_t>& out);
    // Quads of laid-out glyphs, tinted (colour emoji keep their colours and take only the alpha).
    static void AppendQuads(const std::vector<PlacedGlyph>& glyphs, const Color& tint, std::vector<UiVertex>& quads);

private:
    static inline std::uint64_t layouts = 0;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::TextAnchor> {
    static constexpr std::pair<ui::TextAnchor, const char*> values[] = {
        {ui::TextAnchor::UpperLeft, "UpperLeft"},     {ui::TextAnchor::UpperCenter, "UpperCenter"},
        {ui::TextAnchor::UpperRight, "UpperRight"},   {ui::TextAnchor::MiddleLeft, "MiddleLeft"},
        {ui::TextAnchor::MiddleCenter, "MiddleCenter"}, {ui::TextAnchor::MiddleRight, "MiddleRight"},
        {ui::TextAnchor::LowerLeft, "LowerLeft"},     {ui::TextAnchor::LowerCenter, "LowerCenter"},
        {ui::TextAnchor::LowerRight, "LowerRight"}};
};
template <>
struct EnumNames<ui::HorizontalWrapMode> {
    static constexpr std::pair<ui::HorizontalWrapMode, const char*> values[] = {
        {ui::HorizontalWrapMode::Wrap, "Wrap"}, {ui::HorizontalWrapMode::Overflow, "Overflow"}};
};
template <>
struct EnumNames<ui::VerticalWrapMode> {
    static constexpr std::pair<ui::VerticalWrapMode, const char*> values[] = {
        {ui::VerticalWrapMode::Truncate, "Truncate"}, {ui::VerticalWrapMode::Overflow, "Overflow"}};
};
}  // namespace engine
