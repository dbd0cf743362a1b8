/*
 * Turns a UTF-8 string into positioned glyph boxes, and those boxes into textured quads. Generate
 * decodes the text, then takes it paragraph by paragraph: ShapeParagraph splits it into runs of
 * one face, BreakLines cuts the glyphs into lines, and a callback places each line with y down
 * from the top. Only when all lines are known does a last pass align the block and flip y to point
 * up. Function-level static buffers are reused between calls, so a layout must finish before
 * another begins.
 */
#include "engine/ui/TextGenerator.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"

namespace engine::ui {

namespace {

// One glyph as HarfBuzz returns it, with its advance and offsets already in pixels.
struct ShapedGlyph {
    FontFace* face;
    std::uint32_t glyphId;
    std::uint32_t cluster;  // index of the codepoint it came from
    float advance, xOffset, yOffset;
};

// Characters that continue the emoji (or other sequence) before them rather than start a run.
bool JoinsPrevious(std::uint32_t c) {
    // Without this, a keycap such as '1', U+FE0F, U+20E3 could be split between faces and not
    // shaped as one sign. The character after a U+200D is looked up as usual and stays in the run
    // only if it gets the same face.
    return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F) || c == 0x20E3;
}

// Scratch buffers, kept between layouts.
struct Scratch {
    std::vector<std::uint32_t> codepoints;
    std::vector<ShapedGlyph> glyphs;
    hb_buffer_t* buffer = hb_buffer_create();
};
Scratch& Buffers() {
    // One instance serves every layout. Generate holds a pointer into codepoints while it shapes,
    // so nothing called from there may decode another text into it.
    static Scratch s;
    return s;
}

void ShapeRun(FontFace* face, const std::uint32_t* cps, std::uint32_t begin, std::uint32_t end, float pixelSize,
              std::vector<ShapedGlyph>& out) {
    hb_buffer_t* buf = Buffers().buffer;
    hb_buffer_clear_contents(buf);
    // The whole paragraph up to end is passed with begin as the offset, so cluster values count
    // from the paragraph's start rather than the run's. BreakLines and Generate use them as
    // indices into the paragraph's codepoints.
    hb_buffer_add_codepoints(buf, cps, static_cast<int>(end), begin, static_cast<int>(end - begin));
    // Clearing the buffer also cleared its direction, script and language, so they are guessed
    // again for each run.
    hb_buffer_guess_segment_properties(buf);
    hb_shape(face->Shaper(), buf, nullptr, 0);
    unsigned int n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    const float k = face->UnitsToPixels(pixelSize);
    for (unsigned int i = 0; i < n; ++i) {
        // After shaping, HarfBuzz's codepoint field holds a glyph id, not a character.
        out.push_back({face, info[i].codepoint, info[i].cluster, static_cast<float>(pos[i].x_advance) * k,
                       static_cast<float>(pos[i].x_offset) * k, static_cast<float>(pos[i].y_offset) * k});
    }
}

// Shapes one paragraph (no '\n') into glyphs.
void ShapeParagraph(const Font& font, const std::uint32_t* cps, std::uint32_t count, float pixelSize,
                    std::vector<ShapedGlyph>& out) {
    out.clear();
    std::uint32_t runStart = 0;
    FontFace* runFace = nullptr;
    for (std::uint32_t i = 0; i < count; ++i) {
        FontFace* f = runFace && JoinsPrevious(cps[i]) ? runFace : font.FaceFor(cps[i]);
        if (f != runFace) {
            // A change of face closes the run before it; the last run has no such change after it
            // and is shaped after the loop.
            if (runFace) ShapeRun(runFace, cps, runStart, i, pixelSize, out);
            runFace = f;
            runStart = i;
        }
    }
    if (runFace) ShapeRun(runFace, cps, runStart, count, pixelSize, out);
}

struct Line {
    std::size_t first, last;  // glyphs [first, last)
    float width;
};

// Greedy wrap of a paragraph's glyphs into lines no wider than maxWidth (unlimited when <= 0).
template <class Emit>
void BreakLines(const std::vector<ShapedGlyph>& g, const std::uint32_t* cps, float maxWidth, Emit&& emit) {
    const std::size_t n = g.size();
    if (n == 0) {
        // An empty paragraph still gives one line, so a blank line takes up height.
        emit(Line{0, 0, 0});
        return;
    }
    // Glyphs and characters do not match one to one, as with ligatures, so the character is found
    // through the cluster.
    auto isSpace = [&](std::size_t i) { return cps[g[i].cluster] == ' '; };
    std::size_t start = 0;
    while (start < n) {
        float width = 0, widthAtBreak = 0;
        std::size_t breakAt = 0;  // 0: no space seen yet on this line
        std::size_t i = start;
        for (; i < n; ++i) {
            const float next = width + g[i].advance;
            // The i > start test keeps at least one glyph on each line, so the outer loop moves on
            // even when a single glyph is wider than maxWidth. Spaces may hang past the edge, and
            // half a pixel of excess is allowed.
            if (maxWidth > 0 && next > maxWidth + 0.5f && i > start && !isSpace(i)) break;
            width = next;
            if (isSpace(i)) {
                breakAt = i;
                widthAtBreak = width - g[i].advance;
            }
        }
        if (i >= n) {
            emit(Line{start, n, width});
            return;
        }
        // With advances 30, 30, 10 (a space), 30, 30 and maxWidth 100, the sum reaches 130 at
        // glyph 4. The line becomes glyphs [0, 2) with width 60, and the next one starts at glyph
        // 3, after the space.
        if (breakAt > start) {
            emit(Line{start, breakAt, widthAtBreak});
            start = breakAt + 1;
        } else {
            emit(Line{start, i, width});  // a word longer than the line breaks where it must
            start = i;
        }
        while (start < n && isSpace(start)) ++start;  // spaces at a wrap vanish
    }
}

// The ellipsis that ends a truncated text: U+2026 from the first face of the font that has it.
struct Ellipsis {
    FontFace* face;
    std::uint32_t glyphId;
    float advance;
};
Ellipsis EllipsisOf(const Font& font, float pixelSize) {
    // A separate vector, because the caller is still cutting a line out of the shared glyph buffer
    // and shaping into that one would overwrite it.
    static std::vector<ShapedGlyph> shaped;
    const std::uint32_t mark = 0x2026;
    FontFace* face = font.FaceFor(mark);
    shaped.clear();
    ShapeRun(face, &mark, 0, 1, pixelSize, shaped);
    // If shaping gives nothing, the result is glyph 0 with no advance, so no room is reserved for
    // it.
    if (shaped.empty()) return {face, 0, 0.0f};
    return {face, shaped[0].glyphId, shaped[0].advance};
}

}  // namespace

// Each lead byte gives the length and the first bits, and each continuation byte adds six more: E2
// 80 A6 becomes 2, then 0x80, then 0x2026.
void TextGenerator::DecodeUtf8(const std::string& text, std::vector<std::uint32_t>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        std::uint32_t cp = 0xFFFD;
        int len = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 0x6) len = 2, cp = c & 0x1F;
        else if ((c >> 4) == 0xE) len = 3, cp = c & 0x0F;
        else if ((c >> 3) == 0x1E) len = 4, cp = c & 0x07;
        else len = 0;
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cc = s[i + static_cast<std::size_t>(k)];
            if ((cc >> 6) != 0x2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // A bad sequence costs one byte, not its whole length, so a good character inside it is
        // kept: E2 82 41 decodes to U+FFFD, U+FFFD, 'A'.
        if (!ok || (len > 1 && cp > 0x10FFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
}

void TextGenerator::AppendQuads(const std::vector<PlacedGlyph>& glyphs, const Color& tint, std::vector<UiVertex>& quads) {
    const GlyphAtlas& atlas = GlyphAtlas::Instance();
    // Texture coordinates are divided by the atlas size of this moment, so the glyphs must come
    // from the atlas's current generation.
    const float w = static_cast<float>(atlas.Width()), h = static_cast<float>(atlas.Height());
    const std::uint32_t color = UiVertex::Pack(tint);
    const std::uint32_t emoji = UiVertex::Pack(Color(1, 1, 1, tint.a));
    for (const PlacedGlyph& g : glyphs) {
        const GlyphInfo& info = g.glyph;
        const float u0 = static_cast<float>(info.atlasX) / w, u1 = static_cast<float>(info.atlasX + info.width) / w;
        // Atlas rows count from the top and v from the bottom. In an atlas 1024 high, a glyph 32
        // high at atlasY 0 gets v from 0.96875 to 1.
        const float v0 = 1.0f - static_cast<float>(info.atlasY + info.height) / h, v1 = 1.0f - static_cast<float>(info.atlasY) / h;
        const std::uint32_t c = info.color ? emoji : color;
        // The corners go round the box from bottom left through top left, the order the renderer's
        // index pattern expects.
        quads.push_back({{g.x, g.y}, {u0, v0}, c});
        quads.push_back({{g.x, g.y + g.height}, {u0, v1}, c});
        quads.push_back({{g.x + g.width, g.y + g.height}, {u1, v1}, c});
        quads.push_back({{g.x + g.width, g.y}, {u1, v0}, c});
    }
}

// Runs a full layout and throws the glyphs away, so measured and drawn text follow the same rules.
TextMetrics TextGenerator::Measure(const std::string& text, const TextSettings& settings) {
    static std::vector<PlacedGlyph> scratch;
    TextMetrics m = Generate(text, settings, scratch);
    --layouts;  // measuring is not a re-layout of what is shown
    return m;
}

TextMetrics TextGenerator::Generate(const std::string& text, const TextSettings& s, std::vector<PlacedGlyph>& out) {
    ++layouts;
    out.clear();
    TextMetrics metrics;
    if (!s.font) return metrics;
    Scratch& b = Buffers();
    DecodeUtf8(text, b.codepoints);
    const FontFace* primary = s.font->Primary();
    // Rounded to a whole pixel and at least 1, so 12.6 lays out at 13 and 0.2 at 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(s.pixelSize)));
    const float px = static_cast<float>(pixelSize);
    const float lineHeight = primary->LineHeight(px) * s.lineSpacing;
    const float ascender = primary->Ascender(px);
    const float maxWidth = s.wrap == HorizontalWrapMode::Wrap ? s.width : 0.0f;
    GlyphAtlas& atlas = GlyphAtlas::Instance();

    // Lines are placed from the top (y down, baseline of line k at ascender + k * lineHeight) and
    // moved into the rectangle once the block's size is known.
    struct LineSpan {
        // Indices into out, not into the shaped glyphs, since glyphs without pixels are never
        // added to out.
        std::size_t firstGlyph, lastGlyph;
        float width;
    };
    static std::vector<LineSpan> lines;
    lines.clear();
    const std::uint32_t* cps = b.codepoints.data();
    const std::uint32_t total = static_cast<std::uint32_t>(b.codepoints.size());
    const float blockExtra = ascender - primary->Descender(px);  // one line's height, ascender to descender
    int maxLines = std::numeric_limits<int>::max();
    // A height of 0 means no limit, which is what measuring relies on.
    if (s.vertical == VerticalWrapMode::Truncate && s.height > 0 && lineHeight > 0) {
        // The first line needs blockExtra and each further one lineHeight. With height 100,
        // blockExtra 30 and lineHeight 32, floor(70.5 / 32) is 2, so 3 lines fit and take 94
        // pixels.
        const float room = std::floor((s.height + 0.5f - blockExtra) / lineHeight);
        // The cap at 1e6 keeps the conversion to int in range, and a rectangle too low for one
        // line still gets one.
        maxLines = room >= 0 ? static_cast<int>(std::min(room, 1e6f)) + 1 : 1;
    }
    bool full = false;
    std::uint32_t paraStart = 0;
    // The comparison includes total so that an empty text, or one ending in '\n', still produces
    // its last, empty line.
    while (paraStart <= total && !full) {
        std::uint32_t paraEnd = paraStart;
        while (paraEnd < total && cps[paraEnd] != '\n') ++paraEnd;
        const std::uint32_t* para = cps + paraStart;
        ShapeParagraph(*s.font, para, paraEnd - paraStart, px, b.glyphs);
        BreakLines(b.glyphs, para, maxWidth, [&](const Line& shown) {
            // BreakLines cannot be stopped from here, so the lines it still emits for this
            // paragraph are ignored.
            if (full) return;
            Line line = shown;
            const GlyphInfo* ellipsis = nullptr;
            float ellipsisPen = 0;
            if (metrics.lines + 1 == maxLines && (line.last < b.glyphs.size() || paraEnd < total)) {
                // The last line that fits, with text left over: make room for the ellipsis, at a word.
                full = metrics.truncated = true;
                const Ellipsis e = EllipsisOf(*s.font, px);
                const float room = s.width > 0 ? s.width - e.advance : std::numeric_limits<float>::max();
                float pen = 0;
                std::size_t keep = line.first, lastSpace = line.first;
                for (std::size_t i = line.first; i < line.last && pen + b.glyphs[i].advance <= room + 0.5f; ++i) {
                    pen += b.glyphs[i].advance;
                    keep = i + 1;
                    if (para[b.glyphs[i].cluster] == ' ') lastSpace = i;
                }
                // With width 100, an ellipsis of 12 and advances 20, 20, 10 (a space), 20, 20, the
                // room is 88 and four glyphs fit. The cut moves back to the space, leaving 40 plus
                // 12. Without a space to go back to, the word itself is cut.
                if (keep < line.last && lastSpace > line.first) keep = lastSpace;  // cut at the word before
                while (keep > line.first && para[b.glyphs[keep - 1].cluster] == ' ') --keep;
                line.last = keep;
                line.width = 0;
                // Added up again because moving back to a word and trimming spaces both shorten
                // the line.
                for (std::size_t i = line.first; i < line.last; ++i) line.width += b.glyphs[i].advance;
                ellipsisPen = line.width;
                line.width += e.advance;
                ellipsis = &atlas.Glyph(*e.face, e.glyphId, pixelSize);
            } else if (metrics.lines >= maxLines) {
                full = metrics.truncated = true;
                return;
            }
            const float y = ascender + static_cast<float>(metrics.lines) * lineHeight;
            const std::size_t firstOut = out.size();
            float pen = 0;
            auto place = [&](const GlyphInfo& info, float x, float yOffset) {
                // A glyph without pixels, such as a space, adds no box, but the caller still moves
                // the pen by its advance.
                if (info.width == 0) return;
                PlacedGlyph p;
                p.glyph = info;
                // Boxes are rounded to whole pixels while the pen keeps its fractions, so rounding
                // errors do not add up along a line.
                p.x = std::round(x + info.left);
                p.y = std::round(y - yOffset - info.top);  // top edge, y down for now
                p.width = static_cast<float>(info.width);
                p.height = static_cast<float>(info.height);
                out.push_back(p);
            };
            for (std::size_t i = line.first; i < line.last; ++i) {
                const ShapedGlyph& g = b.glyphs[i];
                place(atlas.Glyph(*g.face, g.glyphId, pixelSize), pen + g.xOffset, g.yOffset);
                pen += g.advance;
            }
            if (ellipsis) place(*ellipsis, ellipsisPen, 0);
            lines.push_back({firstOut, out.size(), line.width});
            metrics.width = std::max(metrics.width, line.width);
            ++metrics.lines;
        });
        paraStart = paraEnd + 1;
    }
    // Spacing counts only between lines, so a single line is exactly blockExtra high.
    metrics.height = static_cast<float>(metrics.lines - 1) * lineHeight + blockExtra;
    if (metrics.lines == 0) metrics.height = 0;

    // This depends on TextAnchor listing its values row by row: MiddleRight is 5, giving column 2
    // and row 1.
    const int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    // A block taller than the rectangle gets a negative top here, so centred text spills over both
    // edges and bottom-aligned text over the upper one.
    const float blockTop = row == 0 ? 0.0f : row == 1 ? std::round((s.height - metrics.height) * 0.5f) : s.height - metrics.height;
    // Each line is shifted by its own width, and y is flipped: in a rectangle 100 high with
    // blockTop 10, a glyph 24 high at y 6 ends with its bottom edge at 60.
    for (const LineSpan& line : lines) {
        const float dx = column == 0 ? 0.0f : column == 1 ? std::round((s.width - line.width) * 0.5f) : std::round(s.width - line.width);
        for (std::size_t i = line.firstGlyph; i < line.lastGlyph; ++i) {
            PlacedGlyph& p = out[i];
            p.x += dx;
            // To y up from the rectangle's bottom: the glyph's bottom edge.
            p.y = s.height - (blockTop + p.y) - p.height;
        }
    }
    return metrics;
}

}  // namespace engine::ui
