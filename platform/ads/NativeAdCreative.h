#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Texture2D;
}

namespace platform {

// One test creative that the desktop mobile ads SDK serves as a native ad, from a JSON file of
// the content folder:
//   {"headline": "...", "body": "...", "callToAction": "Install", "icon": "ads/icons/x.png",
//    "images": ["ads/images/x.png"], "adChoicesLogo": "ads/adchoices.png"}
// A text that is absent or null is none; "" is empty. Textures are content paths.
struct NativeAdCreative {
    std::string path;
    std::optional<std::string> headline;
    std::optional<std::string> body;
    std::optional<std::string> callToAction;
    std::shared_ptr<engine::Texture2D> icon;
    std::shared_ptr<engine::Texture2D> adChoicesLogo;
    std::vector<std::shared_ptr<engine::Texture2D>> images;

    // Null, with error ("ads/creatives/x.json: images[0]: no such file"), when the file is not a
    // creative.
    [[nodiscard]] static std::shared_ptr<const NativeAdCreative> Load(const std::string& contentPath, std::string& error);

    // The creative files of a list file ({"creatives": ["ads/creatives/A.json", ...]}) or of a JSON
    // list; entries that are not texts are left out with a line in problems.
    static std::vector<std::string> ReadList(const std::string& contentPath, std::string& problems);
    static std::vector<std::string> ListOf(const nlohmann::json& list, const std::string& where, std::string& problems);
};

}  // namespace platform
