#pragma once
#include <string>

namespace app {

// Small helpers shared across the app. Static only.
class Utils {
public:
    // The text between the last "/" and the last "." of a scene path: "a/b/Ocean.json" gives "Ocean",
    // "Ocean.json" gives "Ocean". Every stored or loaded wallpaper name is made this way.
    // A path without a "." after its last "/" breaks the catalog's rule; it gives the whole text after
    // the last "/" rather than a negative-length cut.
    static std::string GetSceneNameFromScenePath(const std::string& scenePath);

    // (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin, unclamped.
    static float Remap(float value, float inMin, float inMax, float outMin, float outMax);
};

}  // namespace app
