/*
 * Finds the state through the running engine on each call instead of holding it here, and maps
 * run-mode text to its enum value.
 */
#include "app/core/Globals.h"

#include "engine/core/EngineContext.h"

namespace app {

Globals::State& Globals::S() { return engine::EngineContext::Current().Part<State>(); }

void Globals::SetRunMode(const std::string& mode) {
    if (mode == "application") S().runMode = RunMode::APPLICATION;
    else if (mode == "wallpaper") S().runMode = RunMode::WALLPAPER;
    else if (mode == "preview") S().runMode = RunMode::PREVIEW;
}

}  // namespace app
