/*
 * Builds an ad creative from a JSON content file: three texts, two single textures and a list of
 * images. Load resolves and parses the file, then reads the fields one by one and stops at the
 * first bad one. The caller gets either a whole creative or null with an error that starts with
 * the content path.
 */
#include "platform/NativeAdCreative.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Content.h"
#include "engine/core/FileUtil.h"
#include "engine/render/Texture2D.h"

namespace platform {

namespace {

// An absent key and a null both succeed and leave out untouched, so the optional stays empty; only
// a value of another type fails.
bool ReadText(const nlohmann::json& doc, const char* key, std::optional<std::string>& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string(key) + ": expected a text or null";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Success does not mean a texture: null returns true with out left unset, so callers that need one
// must test the pointer.
bool ReadTexture(const nlohmann::json& value, const std::string& where, std::shared_ptr<const engine::Texture2D>& out,
                 std::string& error) {
    if (value.is_null()) return true;
    if (!value.is_string()) {
        error = where + ": expected a content path of a PNG";
        return false;
    }
    std::string why;
    out = engine::AssetDatabase::Instance().Load<engine::Texture2D>(value.get<std::string>(), &why);
    if (!out) {
        error = where + ": " + why;
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<const NativeAdCreative> NativeAdCreative::Load(const std::string& contentPath, std::string& error) {
    std::string why;
    std::string file = engine::Content::FilePath(contentPath, &why);
    std::optional<std::string> bytes = file.empty() ? std::nullopt : engine::FileUtil::Read(file);
    if (!bytes) {
        error = contentPath + ": " + (why.empty() ? "cannot be read" : why);
        return nullptr;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value instead of a
    // throw.
    nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = contentPath + ": not a JSON object";
        return nullptr;
    }
    auto creative = std::make_shared<NativeAdCreative>();
    creative->path = contentPath;
    // The && chain stops at the first failure, so why still holds that field's message.
    bool ok = ReadText(doc, "headline", creative->headline, why) && ReadText(doc, "body", creative->body, why) &&
              ReadText(doc, "callToAction", creative->callToAction, why);
    if (ok && doc.contains("icon")) ok = ReadTexture(doc["icon"], "icon", creative->icon, why);
    if (ok && doc.contains("adChoicesLogo")) ok = ReadTexture(doc["adChoicesLogo"], "adChoicesLogo", creative->adChoicesLogo, why);
    if (ok && doc.contains("images")) {
        const nlohmann::json& images = doc["images"];
        if (!images.is_array()) {
            why = "images: expected a list of content paths";
            ok = false;
        }
        for (size_t i = 0; ok && i < images.size(); ++i) {
            std::shared_ptr<const engine::Texture2D> image;
            ok = ReadTexture(images[i], "images[" + std::to_string(i) + "]", image, why);
            // Null entries are skipped, so positions can shift: of [A, null, B], B lands at index
            // 1, while an error about it would say "images[2]".
            if (ok && image) creative->images.push_back(std::move(image));
        }
    }
    if (!ok) {
        error = contentPath + ": " + why;
        return nullptr;
    }
    return creative;
}

}  // namespace platform
