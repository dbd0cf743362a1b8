#pragma once
#include <functional>

namespace engine {
class SceneObject;
}

namespace platform {

struct NativeAdCreative;

// What the desktop ads stand-ins draw over the app: the interstitial, which covers the whole screen
// (its backdrop takes every tap) until its close button is tapped, and the banner strip at the
// bottom. Each is a canvas of its own above the app's, kept across scene changes; the caller
// destroys it. When the app has no event system, the interstitial brings one, so its button works.
class DesktopAdViews {
public:
    DesktopAdViews() = delete;

    static constexpr int INTERSTITIAL_SORTING_ORDER = 32000;
    static constexpr int BANNER_SORTING_ORDER = 31000;
    // The app's reference width, in which the views are laid out.
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    // The close button's size and margin from the top-right corner, in reference units.
    static constexpr float CLOSE_SIZE = 96.0f;
    static constexpr float CLOSE_MARGIN = 32.0f;

    static engine::SceneObject* Interstitial(const NativeAdCreative& creative, std::function<void()> onClose);
    static engine::SceneObject* Banner(const NativeAdCreative& creative, float heightPixels);
};

}  // namespace platform
