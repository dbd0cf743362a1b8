#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {
class Texture2D;
}

namespace engine::ui {

class FontFace;

// Where one rasterised glyph sits in the atlas and how to place it: pixels from the pen position
// on the baseline (left, top), in the size it is drawn at.
struct GlyphInfo {
    int atlasX = 0, atlasY = 0;  // pixels from the atlas's top-left
    int width = 0, height = 0;
    float left = 0, top = 0;
    bool color = false;          // an emoji bitmap: drawn with white vertex colour
};

// The glyph atlas of the UI: one RGBA texture into which glyphs of every face and pixel size are
// rasterised on demand (outlines as white with coverage in alpha, colour emoji as their colours,
// scaled to the size asked for), so all the text of a canvas draws from one texture. Rows are packed
// in shelves; a full atlas grows taller, up to MAX_SIZE, and is then cleared and refilled. Every
// change of size or clearing raises Generation(), and texts built against an older generation
// rebuild their meshes. Main thread only.
class GlyphAtlas {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int MAX_SIZE = 4096;

    static GlyphAtlas& Instance();

    // The glyph, rasterised now when it is new this size. The returned reference is valid until the
    // next call.
    const GlyphInfo& Glyph(FontFace& face, std::uint32_t glyphId, int pixelSize);

    const std::shared_ptr<Texture2D>& Texture() const { return texture; }
    int Width() const { return WIDTH; }
    int Height() const { return height; }
    std::uint64_t Generation() const { return generation; }
    std::size_t GlyphCount() const { return glyphs.size(); }
    // Drops every glyph (tests, or the atlas filled up).
    void Clear();

private:
    GlyphAtlas();
    bool Place(int w, int h, int& x, int& y);
    void Grow();
    void Rasterise(FontFace& face, std::uint32_t glyphId, int pixelSize, GlyphInfo& out);

    std::shared_ptr<Texture2D> texture;
    int height = 512;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::uint64_t generation = 1;
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs;
};

}  // namespace engine::ui
