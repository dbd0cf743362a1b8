/*
 * Builds a sprite from its JSON content file. Load needs a readable object and a texture that
 * loads, and returns null without them, while a bad border or pixelsPerUnit is reported and leaves
 * the default in place. The texture comes from the asset database and is switched to the settings
 * sprites are drawn with.
 */
#include "engine/ui/Sprite.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

Sprite::Sprite(std::shared_ptr<Texture2D> t, Vector4 b, float ppu) : texture(std::move(t)), border(b), pixelsPerUnit(ppu) {}

// Zero when there is no texture, as in a default-built sprite.
Vector2 Sprite::Size() const {
    return texture ? Vector2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height())) : Vector2(0.0f);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& contentPath, const std::string& filePath) {
    LoadReport report(contentPath);
    auto json = JsonFile::Read(filePath, report);
    if (!json) return nullptr;
    if (!json->is_object()) {
        report.FileError("expected an object with \"texture\"");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    const auto tex = json->find("texture");
    if (tex == json->end() || !tex->is_string()) {
        report.Error("texture", "expected the content path of a PNG");
        return nullptr;
    }
    std::string why;
    auto texture = AssetDatabase::Instance().Load<Texture2D>(tex->get<std::string>(), &why);
    if (!texture) {
        report.Error("texture", "no texture at " + tex->dump() + ": " + why);
        return nullptr;
    }
    // Sprites are drawn at their pixel size: mipmaps would only soften them.
    auto shared = std::const_pointer_cast<Texture2D>(texture);
    // These settings land on the loaded texture itself, not on a copy, so whoever shares that
    // object gets them too. Clamping keeps filtering at one edge from picking up the opposite
    // edge.
    shared->SetUseMipmaps(false);
    shared->SetWrapMode(TextureWrapMode::Clamp);
    sprite->texture = shared;
    if (auto b = json->find("border"); b != json->end()) {
        bool ok = b->is_array() && b->size() == 4;
        // The size check comes first, so elements are read only from an array of four; [8, 8, 8]
        // is reported and the border stays 0.
        for (std::size_t i = 0; ok && i < 4; ++i) ok = (*b)[i].is_number() && (*b)[i].get<float>() >= 0;
        if (!ok) report.Error("border", "expected [left, bottom, right, top] in pixels, 0 or more");
        else sprite->border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
    }
    if (auto p = json->find("pixelsPerUnit"); p != json->end()) {
        if (!p->is_number() || p->get<float>() <= 0) report.Error("pixelsPerUnit", "expected a number above 0");
        else sprite->pixelsPerUnit = p->get<float>();
    }
    return sprite;
}

}  // namespace engine::ui
