#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class FontFace;

// A font as content names it: a family and style, then the families tried in turn for a character
// the first lacks (colour emoji, then DejaVu for everything else). A content file
// "fonts/RobotoMedium.json" holds {"family": "Roboto", "style": "Medium", "fallbacks": [...]}.
class Font {
public:
    static const std::vector<std::string>& DefaultFallbacks();
    // Roboto Regular with the default fallbacks, shared.
    static std::shared_ptr<Font> Default();
    // nullptr with error naming the family when the primary family has no file; a missing fallback
    // family is logged and skipped.
    [[nodiscard]] static std::shared_ptr<Font> Create(const std::string& family, const std::string& style,
                                        const std::vector<std::string>& fallbacks, std::string& error);

    const std::string& Family() const { return family; }
    const std::string& Style() const { return style; }
    FontFace* Primary() const { return faces.front(); }
    const std::vector<FontFace*>& Faces() const { return faces; }
    // The first face that has the character; the primary (whose notdef then shows) when none has.
    FontFace* FaceFor(std::uint32_t codepoint) const;

private:
    std::string family, style;
    std::vector<FontFace*> faces;  // owned by the font library
};

}  // namespace engine::ui
