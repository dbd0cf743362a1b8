#pragma once
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "platform/DesktopPlatformServices.h"
#include "tests/support/TestEngine.h"

namespace testing_app {

// A fresh persistent data folder for one test without an engine: the preference store starts empty
// on it and the desktop platform stand-ins of the test are on it (made on first use).
class TempDataFolder {
public:
    TempDataFolder() : folder("pellar-core"), path(folder.Path()) {
        engine::Application::SetPersistentDataPath(path);
        engine::PlayerPrefs::Unload();
        RestartServices();
    }
    ~TempDataFolder() {
        services.reset();
        engine::PlayerPrefs::Unload();
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::string File(const std::string& name) const { return folder.File(name); }
    // New stand-ins on the same folder (the app started again).
    void RestartServices() {
        services.reset();
        services = std::make_unique<platform::DesktopPlatformServices>(path);
    }

private:
    testing_support::TempFolder folder;

public:
    const std::string path;

private:
    std::unique_ptr<platform::DesktopPlatformServices> services;
};

}  // namespace testing_app
