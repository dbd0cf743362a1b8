// Loaders of the UI's assets that content files name by path: fonts and sprites (.json), and any
// texture by its render texture file, so a raw image can show a camera's or a video's target.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
namespace {

// Only the family is required. A style or fallback list of the wrong type is reported and its
// default used, while a family that can't be created is reported and gives null.
std::shared_ptr<Font> LoadFont(const std::string& contentPath, const std::string& filePath) {
    LoadReport report(contentPath);
    auto json = JsonFile::Read(filePath, report);
    if (!json) return nullptr;
    if (!json->is_object()) {
        report.FileError("expected an object with \"family\"");
        return nullptr;
    }
    const auto family = json->find("family");
    if (family == json->end() || !family->is_string() || family->get<std::string>().empty()) {
        report.Error("family", "expected the font's family name, e.g. \"Roboto\"");
        return nullptr;
    }
    std::string style = "Regular";
    if (auto s = json->find("style"); s != json->end()) {
        if (s->is_string()) style = s->get<std::string>();
        else report.Error("style", "expected a style name, e.g. \"Medium\"");
    }
    // The defaults apply only when the file gives no usable list. A valid list replaces them
    // whole, so an empty one means no fallbacks.
    std::vector<std::string> fallbacks = Font::DefaultFallbacks();
    if (auto f = json->find("fallbacks"); f != json->end()) {
        bool ok = f->is_array();
        // Every element is checked first because the conversion to strings below throws on
        // anything else.
        for (std::size_t i = 0; ok && i < f->size(); ++i) ok = (*f)[i].is_string();
        if (!ok) report.Error("fallbacks", "expected a list of family names");
        else fallbacks = f->get<std::vector<std::string>>();
    }
    std::string error;
    auto font = Font::Create(family->get<std::string>(), style, fallbacks, error);
    if (!font) report.Error("family", error);
    return font;
}

// Loads by content path through the RenderTexture type and hands the same object out as its base,
// so both share ownership. A failed load comes back as null.
std::shared_ptr<Texture> LoadRenderTextureAsTexture(const std::string& contentPath, const std::string&) {
    std::string why;
    auto texture = AssetDatabase::Instance().Load<RenderTexture>(contentPath, &why);
    return std::const_pointer_cast<RenderTexture>(texture);
}

// The loaders are registered as a side effect of initialising this constant, with no call from
// elsewhere. All three take ".json", so the requested type, not the extension, tells them apart.
[[maybe_unused]] const bool registered = [] {
    RegisterAssetLoader<Font>("Font", ".json", LoadFont);
    RegisterAssetLoader<Sprite>("Sprite", ".json", &Sprite::Load);
    RegisterAssetLoader<Texture>("Texture", ".json", LoadRenderTextureAsTexture);
    return true;
}();

}  // namespace
}  // namespace engine::ui
