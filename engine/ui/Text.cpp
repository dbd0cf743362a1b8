/*
 * Holds the settings of a piece of text and turns them into quads, caching both the layout and the
 * preferred size. The setters only mark what has gone stale, and the work waits for the next
 * PreferredSize or BuildQuads call. Both go through Settings, which converts canvas units to
 * pixels, and then through TextGenerator. A layout also goes stale when the shared glyph atlas
 * changes generation, because its glyphs hold positions in that atlas.
 */
#include "engine/ui/Text.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

namespace engine::ui {

// Only the settings are listed; the cached layout can be rebuilt from them.
PELLAR_COMPONENT(Text) {
    DescribeGraphic(t);
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("verticalOverflow", &Text::verticalOverflow);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Operation("SetText", &Text::SetText);
}

// The caches are not copied, so they start dirty and the copy makes its own layout on its first
// build.
Text::Text(const Text& o)
    : Graphic(o), text(o.text), font(o.font), fontSize(o.fontSize), alignment(o.alignment), wrap(o.wrap),
      verticalOverflow(o.verticalOverflow), lineSpacing(o.lineSpacing) {}

void Text::SetText(const std::string& value) {
    if (value == text) return;
    text = value;
    layoutDirty = preferredDirty = true;
    SetVerticesDirty();
}

void Text::SetFont(std::shared_ptr<const Font> value) {
    font = std::move(value);
    layoutDirty = preferredDirty = true;
    SetVerticesDirty();
}

void Text::SetFontSize(float value) {
    if (value == fontSize) return;
    fontSize = value;
    layoutDirty = preferredDirty = true;
    SetVerticesDirty();
}

// Alignment moves lines without changing their size, so the preferred size stays valid.
void Text::SetAlignment(TextAnchor value) {
    if (value == alignment) return;
    alignment = value;
    layoutDirty = true;
    SetVerticesDirty();
}

void Text::SetWrap(HorizontalWrapMode value) {
    if (value == wrap) return;
    wrap = value;
    layoutDirty = preferredDirty = true;
    SetVerticesDirty();
}

// Preferred sizes are measured with height 0, where truncation does not apply, so this mode cannot
// change them.
void Text::SetVerticalOverflow(VerticalWrapMode value) {
    if (value == verticalOverflow) return;
    verticalOverflow = value;
    layoutDirty = true;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float value) {
    if (value == lineSpacing) return;
    lineSpacing = value;
    layoutDirty = preferredDirty = true;
    SetVerticesDirty();
}

const Font& Text::ResolvedFont() const { return font ? *font : *Font::Default(); }

bool Text::GeometryStale() const { return atlasGeneration != GlyphAtlas::Instance().Generation(); }

Texture* Text::MainTexture() const { return GlyphAtlas::Instance().Texture().get(); }

TextSettings Text::Settings(Vector2 size, float scale) const {
    TextSettings s;
    s.font = &ResolvedFont();
    s.pixelSize = fontSize * scale;
    s.width = size.x;
    s.height = size.y;
    s.alignment = alignment;
    s.wrap = wrap;
    s.vertical = verticalOverflow;
    s.lineSpacing = lineSpacing;
    return s;
}

// Measures in pixels and divides by scale to answer in canvas units: at scale 2, a width of 300
// pixels is returned as 150.
float Text::PreferredSize(int axis, float scale, float otherAxisSize) {
    if (preferredDirty || scale != preferredScale) {
        TextSettings s = Settings({0, 0}, scale);
        s.wrap = HorizontalWrapMode::Overflow;
        preferredWidth = TextGenerator::Measure(text, s).width / scale;
        preferredScale = scale;
        // The height depends on the same text and scale, so forgetting its width makes the next
        // height request measure again.
        preferredHeightFor = -1.0f;
        preferredDirty = false;
    }
    if (axis == 0) return preferredWidth;
    if (otherAxisSize != preferredHeightFor) {
        const TextSettings s = Settings({otherAxisSize * scale, 0}, scale);
        preferredHeight = TextGenerator::Measure(text, s).height / scale;
        preferredHeightFor = otherAxisSize;
    }
    return preferredHeight;
}

// The size is in pixels already; only the font size is still multiplied by scale.
void Text::BuildQuads(std::vector<UiVertex>& quads, Vector2 size, float scale) {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    if (layoutDirty || size != laidOutSize || scale != laidOutScale || atlasGeneration != atlas.Generation()) {
        const std::uint64_t before = atlas.Generation();
        metrics = TextGenerator::Generate(text, Settings(size, scale), glyphs);
        // Rasterising grew or cleared the atlas: lay out once more so every glyph is of the new one.
        if (atlas.Generation() != before) metrics = TextGenerator::Generate(text, Settings(size, scale), glyphs);
        atlasGeneration = atlas.Generation();
        laidOutSize = size;
        laidOutScale = scale;
        layoutDirty = false;
        ++layouts;
    }
    // This runs even when the layout is reused, which is how a new colour shows without another
    // layout.
    TextGenerator::AppendQuads(glyphs, DrawColor(), quads);
}

}  // namespace engine::ui
