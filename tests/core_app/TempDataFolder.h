#pragma once
#include <string>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/support/TestEngine.h"

namespace testing_app {

// A fresh persistent data folder for one test, with the preference store starting empty on it.
class TempDataFolder {
public:
    TempDataFolder() : folder("pellar-core"), path(folder.Path()) {
        engine::Application::SetPersistentDataPath(path);
        engine::PlayerPrefs::Unload();
    }
    ~TempDataFolder() { engine::PlayerPrefs::Unload(); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::string File(const std::string& name) const { return folder.File(name); }

private:
    testing_support::TempFolder folder;

public:
    const std::string path;
};

}  // namespace testing_app
