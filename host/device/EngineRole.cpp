/*
 * Maps the engine roles to the words of scripts and messages and to the engines' run modes.
 */
#include "host/device/EngineRole.h"

namespace host {

const char* RoleName(EngineRole role) {
    switch (role) {
        case EngineRole::App: return "app";
        case EngineRole::Preview: return "preview";
        case EngineRole::Wallpaper: return "wallpaper";
    }
    return "?";
}

// Compares with RoleName, so both directions share one set of words; role is left untouched when
// no word matches.
bool ParseRole(const std::string& word, EngineRole& role) {
    for (EngineRole r : EngineRoles) {
        if (word != RoleName(r)) continue;
        role = r;
        return true;
    }
    return false;
}

const char* ModeText(EngineRole role) {
    switch (role) {
        case EngineRole::App: return "application";
        case EngineRole::Preview: return "preview";
        case EngineRole::Wallpaper: return "wallpaper";
    }
    return "none";
}

}  // namespace host
