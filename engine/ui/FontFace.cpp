/*
 * Turns one font file into a face that FreeType can rasterise and HarfBuzz can shape. Open reads
 * the bytes, lets FreeType accept or reject them, copies names and metrics out, then builds the
 * shaper over the same bytes. The metric getters scale stored font units by the requested pixel
 * size.
 */
#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <optional>

#include "engine/core/FileUtil.h"
#include "engine/ui/FontLibrary.h"

namespace engine::ui {

FontFace* FontFace::Open(const std::string& filePath, std::string& error) {
    std::string why;
    std::optional<std::string> bytes = FileUtil::Read(filePath, &why);
    if (!bytes) {
        error = filePath + ": " + why;
        return nullptr;
    }
    auto* f = new FontFace();
    f->bytes = std::move(*bytes);
    FT_Face ft = nullptr;
    const FT_Error e = FT_New_Memory_Face(FontLibrary::FreeType(), reinterpret_cast<const FT_Byte*>(f->bytes.data()),
                                          static_cast<FT_Long>(f->bytes.size()), 0, &ft);
    if (e || !ft) {
        // The destructor skips null handles, so deleting this half-built face frees only its
        // bytes.
        error = filePath + ": not a font FreeType can open (error " + std::to_string(e) + ")";
        delete f;
        return nullptr;
    }
    f->path = filePath;
    f->face = ft;
    f->family = ft->family_name ? ft->family_name : "";
    f->style = ft->style_name ? ft->style_name : "";
    // A scalable font with colour glyphs does not count as a colour font here; only fixed bitmap
    // strikes do.
    f->color = FT_HAS_COLOR(ft) && !FT_IS_SCALABLE(ft);
    if (f->color && ft->num_fixed_sizes > 0) FT_Select_Size(ft, 0);
    f->unitsPerEm = ft->units_per_EM > 0 ? ft->units_per_EM : 2048;
    f->ascender = ft->ascender;
    f->descender = ft->descender;
    // Descender is negative, so the fallback adds both extents: 1900 and -500 give 2400.
    f->height = ft->height > 0 ? ft->height : ft->ascender - ft->descender;
    // Shaping in font units through HarfBuzz's own tables: sizes need no FreeType state, kerning
    // and ligatures come from the font's layout tables.
    hb_blob_t* blob = hb_blob_create(f->bytes.data(), static_cast<unsigned>(f->bytes.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    // Drops only this reference; the HarfBuzz face keeps its own, as the font does with the face
    // below.
    hb_blob_destroy(blob);
    f->shaper = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_ot_font_set_funcs(f->shaper);
    // Scale equal to the em makes positions come out in font units, as UnitsToPixels expects.
    hb_font_set_scale(f->shaper, f->unitsPerEm, f->unitsPerEm);
    static int nextSerial = 1;
    f->serial = nextSerial++;
    return f;
}

FontFace::~FontFace() {
    // Both handles go before the bytes member they read from is destroyed.
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
}

bool FontFace::HasGlyph(std::uint32_t codepoint) const { return FT_Get_Char_Index(face, codepoint) != 0; }

float FontFace::Ascender(float pixelSize) const { return static_cast<float>(ascender) * UnitsToPixels(pixelSize); }
float FontFace::Descender(float pixelSize) const { return static_cast<float>(descender) * UnitsToPixels(pixelSize); }
float FontFace::LineHeight(float pixelSize) const { return static_cast<float>(height) * UnitsToPixels(pixelSize); }

}  // namespace engine::ui
