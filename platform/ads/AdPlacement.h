#pragma once
#include <string>

namespace platform {

// The ads and notifications helper's object for one placement name. Two placements of the same
// name are the same placement.
class AdPlacement {
public:
    // The helper's predefined placements: the start-up interstitial and the home-screen banner.
    static constexpr const char* STARTUP = "Startup";
    static constexpr const char* HOME_SCREEN = "Home_Screen";

    explicit AdPlacement(std::string placementName) : name(std::move(placementName)) {}
    static AdPlacement Startup() { return AdPlacement(STARTUP); }
    static AdPlacement HomeScreen() { return AdPlacement(HOME_SCREEN); }

    const std::string& Name() const { return name; }
    bool operator==(const AdPlacement&) const = default;

private:
    std::string name;
};

}  // namespace platform
