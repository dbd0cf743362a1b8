/*
 * Renders glyphs with FreeType on first use, packs them into one texture and remembers where each
 * went. Glyph looks one up by face, size and id; on a miss Rasterise loads it, asks Place for a
 * spot and writes its pixels, and Place calls Grow when the rows run out. Growing keeps earlier
 * positions but clearing drops them, so a caller that stores positions or uv must compare
 * Generation.
 */
#include "engine/ui/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/ui/FontFace.h"

namespace engine::ui {

namespace {
constexpr int PAD = 1;  // transparent pixels between glyphs, so bilinear sampling never bleeds

// The serial takes the top 16 bits, the size the next 16, the glyph id the low 32: serial 2, size
// 28, glyph 36 give 0x0002001C00000024.
std::uint64_t Key(const FontFace& face, std::uint32_t glyphId, int pixelSize) {
    return (static_cast<std::uint64_t>(face.Serial()) << 48) | (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32) |
           glyphId;
}

std::shared_ptr<Texture2D> MakeTexture(int h) {
    // Empty pixels are white, not black, so a filtered glyph edge loses alpha without darkening.
    auto t = std::make_shared<Texture2D>(Image(GlyphAtlas::WIDTH, h, {255, 255, 255, 0}));
    t->SetName("UI glyph atlas");
    t->SetUseMipmaps(false);
    t->SetWrapMode(TextureWrapMode::Clamp);
    return t;
}
}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

// The texture's 512 must match the starting value of height, which Place and the row flip rely on.
GlyphAtlas::GlyphAtlas() : texture(MakeTexture(512)) { glyphs.reserve(1024); }

void GlyphAtlas::Clear() {
    glyphs.clear();
    height = 512;
    texture = MakeTexture(height);
    shelfX = shelfY = shelfHeight = 0;
    ++generation;
}

void GlyphAtlas::Grow() {
    if (height * 2 > MAX_SIZE) {
        Clear();
        return;
    }
    // Rows keep their places from the top, so placed glyphs stay valid; only their uv change.
    Image bigger(WIDTH, height * 2, {255, 255, 255, 0});
    const Image& old = texture->Pixels();
    std::copy(old.Data(), old.Data() + old.ByteSize(), bigger.Data());
    height *= 2;
    texture->SetPixels(bigger);
    ++generation;
}

// Takes the next spot on the current shelf. On an empty atlas a 20 by 30 glyph goes to (1, 1) and
// leaves shelfX at 21 and shelfHeight at 31. False means that the glyph is too wide for the atlas
// or that the atlas was cleared on the way.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + PAD > WIDTH) return false;
    if (shelfX + w + PAD > WIDTH) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    // One doubling may not do: shelfY 500 and a glyph 600 high need 1101 rows, so 512 becomes
    // 1024, then 2048.
    while (shelfY + h + PAD > height) {
        const std::uint64_t before = generation;
        const int oldHeight = height;
        Grow();
        if (height < oldHeight || generation != before + 1) return false;  // cleared: the caller starts over
    }
    x = shelfX + PAD;
    y = shelfY + PAD;
    shelfX += w + PAD;
    shelfHeight = std::max(shelfHeight, h + PAD);
    return true;
}

void GlyphAtlas::Rasterise(FontFace& face, std::uint32_t glyphId, int pixelSize, GlyphInfo& out) {
    FT_Face ft = face.Face();
    out = GlyphInfo();
    if (face.IsColor()) {
        if (FT_Load_Glyph(ft, glyphId, FT_LOAD_COLOR) || ft->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return;
        const FT_Bitmap& b = ft->glyph->bitmap;
        const float strike = ft->size && ft->size->metrics.y_ppem ? static_cast<float>(ft->size->metrics.y_ppem) : 109.0f;
        const float scale = static_cast<float>(pixelSize) / strike;
        const int sw = static_cast<int>(b.width), sh = static_cast<int>(b.rows);
        const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * scale)));
        if (!Place(w, h, out.atlasX, out.atlasY)) return;
        out.width = w;
        out.height = h;
        out.left = static_cast<float>(ft->glyph->bitmap_left) * scale;
        out.top = static_cast<float>(ft->glyph->bitmap_top) * scale;
        out.color = true;
        // Area filter from the strike down to the size asked for; the strike is premultiplied BGRA.
        for (int y = 0; y < h; ++y) {
            // With 128 rows scaled to 32, row 5 averages source rows 20 to 23. Enlarging 10 rows
            // to 20, row 0 would span nothing; the max keeps one source row, and so n above zero.
            const int y0 = y * sh / h, y1 = std::max(y0 + 1, (y + 1) * sh / h);
            for (int x = 0; x < w; ++x) {
                const int x0 = x * sw / w, x1 = std::max(x0 + 1, (x + 1) * sw / w);
                float acc[4] = {0, 0, 0, 0};
                for (int sy = y0; sy < y1; ++sy) {
                    const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(sy) * b.pitch;
                    for (int sx = x0; sx < x1; ++sx)
                        for (int c = 0; c < 4; ++c) acc[c] += row[sx * 4 + c];
                }
                const float n = static_cast<float>((y1 - y0) * (x1 - x0));
                const float a = acc[3] / n;
                auto un = [&](float premul) {
                    // Back to straight alpha: a mean red of 64 under a mean alpha of 128 becomes
                    // 127.
                    return static_cast<std::uint8_t>(a > 0 ? std::clamp(premul / n * 255.0f / a, 0.0f, 255.0f) : 0);
                };
                // Atlas rows count from the top, so row 1 is written at y 510 when height is 512.
                // The flip must use the height as Place left it, since Place may grow the atlas.
                texture->SetPixel(out.atlasX + x, height - 1 - (out.atlasY + y),
                                  {un(acc[2]), un(acc[1]), un(acc[0]), static_cast<std::uint8_t>(a)});
            }
        }
        texture->Apply();
        return;
    }
    // All sizes share one FreeType face, so the size is set again before each outline is loaded.
    FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize));
    if (FT_Load_Glyph(ft, glyphId, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) return;
    const FT_Bitmap& b = ft->glyph->bitmap;
    out.left = static_cast<float>(ft->glyph->bitmap_left);
    out.top = static_cast<float>(ft->glyph->bitmap_top);
    if (b.width == 0 || b.rows == 0) return;  // a space
    const int w = static_cast<int>(b.width), h = static_cast<int>(b.rows);
    if (!Place(w, h, out.atlasX, out.atlasY)) return;
    out.width = w;
    out.height = h;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
        for (int x = 0; x < w; ++x) {
            std::uint8_t coverage = row[x];
            // One bit per pixel, highest first: x 10 is bit 0x20 of byte 1.
            if (b.pixel_mode == FT_PIXEL_MODE_MONO) coverage = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            texture->SetPixel(out.atlasX + x, height - 1 - (out.atlasY + y), {255, 255, 255, coverage});
        }
    }
    texture->Apply();
}

const GlyphInfo& GlyphAtlas::Glyph(FontFace& face, std::uint32_t glyphId, int pixelSize) {
    const std::uint64_t key = Key(face, glyphId, pixelSize);
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;
    const std::uint64_t before = generation;
    GlyphInfo info;
    Rasterise(face, glyphId, pixelSize, info);
    // Growing raises the generation too but leaves the entries and their places, so a map that
    // still has entries needs no second try.
    if (generation != before && glyphs.empty()) {
        // The atlas was cleared to make room: this glyph is the first of the new one.
        Rasterise(face, glyphId, pixelSize, info);
    }
    // Stored even when loading or placing failed, so such a glyph stays empty and is not tried
    // again until the atlas is cleared.
    return glyphs.emplace(key, info).first->second;
}

}  // namespace engine::ui
