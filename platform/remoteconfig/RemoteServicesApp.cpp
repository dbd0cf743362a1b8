/*
 * Turns dependency statuses into text names and back, and finds the app instance through the
 * installed PlatformServices. Parsing compares the text with StatusName for each listed status, so
 * both directions share one spelling.
 */
#include "platform/remoteconfig/RemoteServicesApp.h"

#include "platform/PlatformServices.h"

namespace platform {

namespace {

// ParseStatus recognises only what is listed here: a new enumerator needs an entry as well as a
// case in StatusName.
constexpr DependencyStatus ALL_STATUSES[] = {
    DependencyStatus::Available,           DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,  DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission, DependencyStatus::UnavailableUpdateRequired,
    DependencyStatus::UnavailableUpdating, DependencyStatus::UnavailableOther,
};
}  // namespace

RemoteServicesApp& RemoteServicesApp::Instance() { return PlatformServices::Current().RemoteApp(); }

const char* RemoteServicesApp::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UnavailableOther";
}

// Leaves out untouched when nothing matches, so a value preset by the caller survives. Case
// counts: "available" is refused.
bool RemoteServicesApp::ParseStatus(const std::string& text, DependencyStatus& out) {
    for (DependencyStatus s : ALL_STATUSES) {
        if (text == StatusName(s)) {
            out = s;
            return true;
        }
    }
    return false;
}

}  // namespace platform
