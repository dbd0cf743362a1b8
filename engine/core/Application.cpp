/*
 * Keeps the host settings in the current EngineContext and creates the data folder when it is
 * first asked for. Each call looks the state up again, so it follows whichever context is current.
 */
#include "engine/core/Application.h"

#include <filesystem>
#include <system_error>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {

Application::State& Application::S() { return EngineContext::Current().application; }

const std::string& Application::PersistentDataPath() {
    State& s = S();
    if (!s.dataPathCreated) {
        if (s.dataPath.empty()) s.dataPath = (std::filesystem::temp_directory_path() / "pellar-data").string();
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
        if (ec) Log::Error("Cannot create the data folder " + s.dataPath + ": " + ec.message());
        // Set even when creation failed, so the error is logged once and the path is returned
        // regardless.
        s.dataPathCreated = true;
    }
    return s.dataPath;
}

// Clearing the flag makes the next PersistentDataPath call create the new folder; an empty path
// selects the temporary-folder default there.
void Application::SetPersistentDataPath(const std::string& path) {
    State& s = S();
    s.dataPath = path;
    s.dataPathCreated = false;
}

const char* Application::PlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Android: return "android";
        case RuntimePlatform::Editor: return "editor";
        case RuntimePlatform::Desktop: return "desktop";
    }
    return "desktop";
}

// The match is exact and case-sensitive; on false, out is left unchanged.
bool Application::ParsePlatform(const std::string& text, RuntimePlatform& out) {
    if (text == "android") out = RuntimePlatform::Android;
    else if (text == "editor") out = RuntimePlatform::Editor;
    else if (text == "desktop") out = RuntimePlatform::Desktop;
    else return false;
    return true;
}

}  // namespace engine
