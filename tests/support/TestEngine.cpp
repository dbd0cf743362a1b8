#include "tests/support/TestEngine.h"

#include <atomic>
#include <unistd.h>

#include "engine/core/Time.h"

namespace testing_support {

TempFolder::TempFolder(const std::string& tag) {
    static std::atomic<int> counter{0};
    path = (std::filesystem::temp_directory_path() /
            (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
               .string();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

TestEngine::TestEngine(const std::string& folder) {
    if (folder.empty()) {
        ownFolder = std::make_unique<TempFolder>();
        dataFolder = ownFolder->Path();
    } else {
        dataFolder = folder;
    }
    engine::Application::SetPersistentDataPath(dataFolder);
    engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
    engine::Application::SetDebugBuild(false);
    engine::PlayerPrefs::Unload();
    engine::MainThreadDispatcher::Clear();
    engine::Input::Reset();
    engineInstance = std::make_unique<engine::Engine>();
    engine::Input::SetSource(&input);
    engine::Clock::Set(engine::DateTime::FromParts(2026, 12, 21, 9, 0, 0));  // a Monday morning
}

TestEngine::~TestEngine() {
    engineInstance.reset();
    engine::Input::Reset();
    engine::PlayerPrefs::Unload();
    engine::Clock::UseSystemTime();
}

void TestEngine::Seconds(double seconds, float dt) {
    double end = engine::Time::TimeSinceStart() + seconds - 1e-9;
    while (engine::Time::TimeSinceStart() < end) engineInstance->Step(dt);
}

void TestEngine::Restart() {
    engineInstance.reset();
    engine::PlayerPrefs::Unload();
    engine::MainThreadDispatcher::Clear();
    engineInstance = std::make_unique<engine::Engine>();
    engine::Input::SetSource(&input);
}

}  // namespace testing_support
