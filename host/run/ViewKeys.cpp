/*
 * Reads the keys of the frame just stepped and turns them into a quality level or the end of the
 * view. Help and AfterFrame share one limit on the number of level keys, so the line shown to the
 * person matches the keys that work.
 */
#include "host/run/ViewKeys.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"

namespace host {

namespace {
constexpr int MAX_LEVEL_KEYS = 9;
}

std::string ViewKeys::Help() {
    const engine::QualitySettings& quality = engine::QualitySettings::Current();
    std::string levels;
    const std::vector<std::string> names = quality.Names();
    for (size_t i = 0; i < names.size() && i < MAX_LEVEL_KEYS; ++i)
        levels += (levels.empty() ? "" : ", ") + std::to_string(i + 1) + " " + names[i];
    return "View: drag with the mouse to touch (and to tilt, without motion sensors); quality keys " + levels +
           "; Escape or Q (or closing the window) ends it";
}

bool ViewKeys::AfterFrame() {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    const int keys = std::min(quality.LevelCount(), MAX_LEVEL_KEYS);
    for (int i = 0; i < keys; ++i) {
        // Counts on consecutive key codes for the digits: i = 2 gives Alpha1 + 2, the key 3, for
        // the third level.
        const auto key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + i);
        // The key of the level already in use changes nothing and is not reported as a change.
        if (!engine::Input::GetKeyDown(key) || quality.GetQualityLevel() == i) continue;
        quality.SetQualityLevel(i);
        engine::Log::Info("Quality: " + quality.Names()[static_cast<size_t>(i)]);
        return true;
    }
    return false;
}

bool ViewKeys::QuitPressed() {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::Q);
}

}  // namespace host
