#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"

namespace testing_app {

// A fresh persistent data folder for one test; the preference store starts empty with it.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellar-core-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        path = made ? made : pattern;
        engine::Application::SetPersistentDataPath(path);
        engine::PlayerPrefs::Unload();
    }
    ~TempDataFolder() {
        engine::PlayerPrefs::Unload();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

}  // namespace testing_app
