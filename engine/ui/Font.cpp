/*
 * Resolves a family, a style and a fallback list to FontFace pointers through FontLibrary, then
 * picks one of them per character. Create puts the primary face first and fails without it, so a
 * Font it returns has at least one face and FaceFor can fall back to the front. Default keeps one
 * shared Font for its callers.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/FontLibrary.h"

namespace engine::ui {

const std::vector<std::string>& Font::DefaultFallbacks() {
    static const std::vector<std::string> fallbacks = {"Noto Color Emoji", "DejaVu Sans"};
    return fallbacks;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    // A failed attempt leaves the static null, so the next call tries both families again.
    if (!font) {
        std::string error;
        font = Create("Roboto", "Regular", DefaultFallbacks(), error);
        if (!font) {
            Log::Error("Default UI font: " + error);
            font = Create("DejaVu Sans", "Book", {}, error);
        }
    }
    return font;
}

std::shared_ptr<Font> Font::Create(const std::string& familyName, const std::string& styleName,
                                   const std::vector<std::string>& fallbacks, std::string& error) {
    FontLibrary& library = FontLibrary::Instance();
    FontFace* primary = library.Find(familyName, styleName, error);
    if (!primary) return nullptr;
    auto font = std::make_shared<Font>();
    font->family = familyName;
    font->style = styleName;
    font->faces.push_back(primary);
    for (const std::string& name : fallbacks) {
        std::string fallbackError;
        FontFace* face = library.Find(name, "Regular", fallbackError);
        if (!face) {
            Log::Warning("Font " + familyName + ": fallback skipped: " + fallbackError);
            continue;
        }
        // Find keeps one face per path, so comparing pointers is enough to avoid listing the
        // primary twice.
        if (face != primary) font->faces.push_back(face);
    }
    return font;
}

FontFace* Font::FaceFor(std::uint32_t codepoint) const {
    for (FontFace* f : faces)
        if (f->HasGlyph(codepoint)) return f;
    return faces.front();
}

}  // namespace engine::ui
