#pragma once
#include <cstdint>
#include <string>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine::ui {

// One font file opened with FreeType for rasterising and HarfBuzz for shaping. Faces are owned by
// the font library and live for the process. Main thread only.
class FontFace {
public:
    // nullptr with error ("<path>: <reason>") when the file is not a font or cannot be read (a pipe, a
    // device, past the read bound). The file is read once, bounded; both libraries use those bytes.
    static FontFace* Open(const std::string& path, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return path; }
    const std::string& Family() const { return family; }
    const std::string& Style() const { return style; }
    // A bitmap colour font (emoji): fixed strikes, scaled to the size asked for.
    bool IsColor() const { return color; }
    // A stable small number per face, for glyph keys.
    int Serial() const { return serial; }

    bool HasGlyph(std::uint32_t codepoint) const;
    // Line metrics at a pixel size: distance above and below the baseline, and line height.
    float Ascender(float pixelSize) const;
    float Descender(float pixelSize) const;  // negative, below the baseline
    float LineHeight(float pixelSize) const;

    FT_FaceRec_* Face() const { return face; }
    hb_font_t* Shaper() const { return shaper; }
    // HarfBuzz positions come in font units; this turns them into pixels at pixelSize.
    float UnitsToPixels(float pixelSize) const { return pixelSize / static_cast<float>(unitsPerEm); }

private:
    FontFace() = default;

    std::string path, family, style;
    std::string bytes;  // the whole file: FreeType and HarfBuzz read from it for the face's life
    FT_FaceRec_* face = nullptr;
    hb_font_t* shaper = nullptr;
    int unitsPerEm = 1000;
    int ascender = 800, descender = -200, height = 1000;
    bool color = false;
    int serial = 0;
};

}  // namespace engine::ui
