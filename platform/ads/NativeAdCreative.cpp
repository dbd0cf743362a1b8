/*
 * Turns JSON content files into creatives and into lists of creative paths. Load is all or
 * nothing: the first bad field ends it with a null result and an error prefixed by the content
 * path. The list readers are lenient instead, keeping the good entries and appending a note to
 * problems for each bad one, so one string can collect notes from several calls.
 */
#include "platform/ads/NativeAdCreative.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Content.h"
#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/render/Texture2D.h"

namespace platform {

namespace {

bool ReadText(const nlohmann::json& doc, const char* key, std::optional<std::string>& out, std::string& error) {
    auto it = doc.find(key);
    // An absent or null key succeeds and leaves out as none, whereas "" is stored as an empty
    // text.
    if (it == doc.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string(key) + ": expected a text or null";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadTexture(const nlohmann::json& value, const std::string& where, std::shared_ptr<engine::Texture2D>& out,
                 std::string& error) {
    // Null counts as success with no texture, so callers have to check out as well as the result.
    if (value.is_null()) return true;
    if (!value.is_string()) {
        error = where + ": expected a content path of a PNG";
        return false;
    }
    std::string why;
    // Views draw it (and upload it on first use), so it is taken as a mutable texture.
    out = std::static_pointer_cast<engine::Texture2D>(
        engine::AssetDatabase::Instance().Load(value.get<std::string>(), typeid(engine::Texture2D), &why));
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
    // An empty path means the lookup failed, so the read is skipped and why still holds the
    // lookup's reason.
    std::optional<std::string> bytes = file.empty() ? std::nullopt : engine::FileUtil::Read(file, &why);
    if (!bytes) {
        error = contentPath + ": " + (why.empty() ? "cannot be read" : why);
        return nullptr;
    }
    std::optional<nlohmann::json> parsed = engine::JsonText::Parse(*bytes, &why);
    if (!parsed || !parsed->is_object()) {
        error = contentPath + ": not a JSON object" + (parsed ? "" : " (" + why + ")");
        return nullptr;
    }
    const nlohmann::json& doc = *parsed;
    auto creative = std::make_shared<NativeAdCreative>();
    creative->path = contentPath;
    // The && chain stops at the first failure, so why names the field that broke.
    bool ok = ReadText(doc, "headline", creative->headline, why) && ReadText(doc, "body", creative->body, why) &&
              ReadText(doc, "callToAction", creative->callToAction, why);
    // The contains check has to come first, because [] on a const JSON object must not be used
    // with a missing key.
    if (ok && doc.contains("icon")) ok = ReadTexture(doc["icon"], "icon", creative->icon, why);
    if (ok && doc.contains("adChoicesLogo")) ok = ReadTexture(doc["adChoicesLogo"], "adChoicesLogo", creative->adChoicesLogo, why);
    if (ok && doc.contains("images")) {
        const nlohmann::json& images = doc["images"];
        if (!images.is_array()) {
            why = "images: expected a list of content paths";
            ok = false;
        }
        // The error index is the position in the JSON list. Null entries are skipped, so [null,
        // "b.png"] yields one image, yet a failure to load b.png is reported as images[1].
        for (size_t i = 0; ok && i < images.size(); ++i) {
            std::shared_ptr<engine::Texture2D> image;
            ok = ReadTexture(images[i], "images[" + std::to_string(i) + "]", image, why);
            if (ok && image) creative->images.push_back(std::move(image));
        }
    }
    if (!ok) {
        error = contentPath + ": " + why;
        return nullptr;
    }
    return creative;
}

std::vector<std::string> NativeAdCreative::ListOf(const nlohmann::json& list, const std::string& where, std::string& problems) {
    std::vector<std::string> out;
    if (!list.is_array()) {
        problems += where + ": expected a list of creative files; ";
        return out;
    }
    for (const auto& item : list) {
        // For ["a.json", 5] the result is just a.json, and problems gains a note quoting 5.
        if (item.is_string()) out.push_back(item.get<std::string>());
        else problems += where + ": " + engine::JsonText::Quote(item) + " is not a content path; ";
    }
    return out;
}

std::vector<std::string> NativeAdCreative::ReadList(const std::string& contentPath, std::string& problems) {
    std::string why;
    std::string file = engine::Content::FilePath(contentPath, &why);
    std::optional<std::string> bytes = file.empty() ? std::nullopt : engine::FileUtil::Read(file, &why);
    if (!bytes) {
        problems += contentPath + ": " + (why.empty() ? "cannot be read" : why) + "; ";
        return {};
    }
    std::optional<nlohmann::json> doc = engine::JsonText::Parse(*bytes, &why);
    // The test order matters: the document must have parsed and be an object before its key is
    // looked up.
    if (!doc || !doc->is_object() || !doc->contains("creatives")) {
        problems += contentPath + ": expected {\"creatives\": [...]}" + (doc ? "" : " (" + why + ")") + "; ";
        return {};
    }
    return ListOf((*doc)["creatives"], contentPath, problems);
}

}  // namespace platform
