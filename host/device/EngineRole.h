#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace host {

// The three engines of the phone: the catalog app, the system's live-wallpaper preview and the
// live-wallpaper service.
enum class EngineRole { App, Preview, Wallpaper };

inline constexpr std::array<EngineRole, 3> EngineRoles = {EngineRole::App, EngineRole::Preview, EngineRole::Wallpaper};

// The role's place in a per-engine array.
constexpr size_t Slot(EngineRole role) { return static_cast<size_t>(role); }
// "app", "preview" or "wallpaper".
const char* RoleName(EngineRole role);
// The role for one of those words; false for any other word.
bool ParseRole(const std::string& word, EngineRole& role);
// The run mode an engine of this role starts in: "application", "preview" or "wallpaper".
const char* ModeText(EngineRole role);

}  // namespace host
