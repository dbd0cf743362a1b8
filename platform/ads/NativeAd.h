#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Texture2D;
}  // namespace engine

namespace platform {

// One native ad of the mobile ads SDK (a unified native ad): its assets, and the registration of
// the scene objects that show them. A registered object is the ad's area for that asset: the SDK
// counts the impression once one is registered and turns taps on a registered object into clicks
// of the ad (the clicked event of the loader that loaded it). Main thread only.
class NativeAd {
public:
    virtual ~NativeAd() = default;

    virtual std::shared_ptr<engine::Texture2D> GetAdChoicesLogoTexture() const = 0;
    virtual const std::vector<std::shared_ptr<engine::Texture2D>>& GetTexture2DImages() const = 0;
    // None when the ad has no icon.
    virtual std::shared_ptr<engine::Texture2D> GetIconTexture() const = 0;
    // Each may be none or empty.
    virtual std::optional<std::string> GetHeadlineText() const = 0;
    virtual std::optional<std::string> GetBodyText() const = 0;
    virtual std::optional<std::string> GetCallToActionText() const = 0;

    // Each answers whether the SDK accepted the object (or objects) as that asset's area.
    virtual bool RegisterAdChoicesLogoObject(engine::SceneObject* object) = 0;
    virtual bool RegisterImageObjects(const std::vector<engine::SceneObject*>& objects) = 0;
    virtual bool RegisterIconObject(engine::SceneObject* object) = 0;
    virtual bool RegisterHeadlineObject(engine::SceneObject* object) = 0;
    virtual bool RegisterBodyObject(engine::SceneObject* object) = 0;
    virtual bool RegisterCallToActionObject(engine::SceneObject* object) = 0;
};

}  // namespace platform
