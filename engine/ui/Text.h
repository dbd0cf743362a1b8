#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

namespace engine::ui {

class Font;

// The text component: UTF-8 text in a font (Roboto with emoji and DejaVu fallbacks unless content
// names another), a size in canvas units, colour, alignment in its rectangle, wrapping, what happens to
// lines past the rectangle's height (by default: dropped, the last shown one ending in an ellipsis) and
// line spacing. It is laid out once and again only when its text, font, size, spacing, alignment or
// rectangle changes; colour changes only recolour it.
class Text : public Graphic {
public:
    Text() = default;
    Text(const Text& other);

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value);
    const std::shared_ptr<const Font>& GetFont() const { return font; }
    void SetFont(std::shared_ptr<const Font> value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value);
    HorizontalWrapMode Wrap() const { return wrap; }
    void SetWrap(HorizontalWrapMode value);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode value);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);

    Texture* MainTexture() const override;
    float PreferredSize(int axis, float scale, float otherAxisSize) override;
    // Size of the laid-out block in pixels, from the last build.
    const TextMetrics& Metrics() const { return metrics; }
    // How many times this text was laid out for drawing.
    std::uint64_t Layouts() const { return layouts; }

protected:
    void BuildQuads(std::vector<UiVertex>& quads, Vector2 size, float scale) override;
    bool GeometryStale() const override;

private:
    PELLAR_FIELDS_FRIEND(Text);
    const Font& ResolvedFont() const;
    TextSettings Settings(Vector2 size, float scale) const;

    std::string text;
    std::shared_ptr<const Font> font;
    float fontSize = 32.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
    // Text never shows a sliver of a line past its rectangle unless content asks for it.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;

    // The last layout, kept so a colour change only recolours and a steady frame lays out nothing.
    std::vector<PlacedGlyph> glyphs;
    bool layoutDirty = true;
    Vector2 laidOutSize{-1.0f};
    float laidOutScale = -1.0f;
    std::uint64_t atlasGeneration = 0;
    TextMetrics metrics;
    std::uint64_t layouts = 0;
    // Preferred sizes, cached by what they depend on.
    float preferredScale = -1.0f, preferredWidth = 0, preferredHeight = 0, preferredHeightFor = -1.0f;
    bool preferredDirty = true;
};

}  // namespace engine::ui
