/*
 * Sets up and tears down a temporary data folder and an engine with its desktop services. The
 * constructor and Restart share Start, which creates the services before the engine; teardown
 * waits for the service worker, then drops the engine before the services. Restart copies the
 * state it keeps before that teardown and puts it back after Start.
 */
#include "tests/support/TestEngine.h"

#include <atomic>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "platform/ServiceWorker.h"

namespace testing_support {

TempFolder::TempFolder(const std::string& tag) {
    // The process id separates test programs running at once and the counter separates folders
    // within one: pellar-test-4711-0, then pellar-test-4711-1.
    static std::atomic<int> counter{0};
    path = (std::filesystem::temp_directory_path() /
            (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
               .string();
    // Process ids get reused, so a folder left by an earlier run could otherwise bring old files
    // in.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal without throwing out of the destructor.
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
    Start();
    engine::Clock::Set(engine::DateTime::FromParts(2026, 12, 21, 9, 0, 0));  // a Monday morning
}

TestEngine::~TestEngine() {
    platform::ServiceWorker::WaitIdle();  // continuations may still post to the engine
    engineInstance.reset();
    services.reset();
}

void TestEngine::Start() {
    services = std::make_unique<platform::DesktopPlatformServices>(dataFolder);
    engineInstance = std::make_unique<engine::Engine>();
    engine::Application::SetPersistentDataPath(dataFolder);
    engine::Input::SetSource(&input);
}

void TestEngine::Seconds(double seconds, float dt) {
    // The 1e-9 absorbs rounding, so a time summed to just under the target does not cost an extra
    // frame.
    double end = engine::Time::TimeSinceStart() + seconds - 1e-9;
    while (engine::Time::TimeSinceStart() < end) engineInstance->Step(dt);
}

void TestEngine::Restart() {
    // The same device: its platform, screen and wall clock stay; the app's state starts anew.
    const engine::EngineContext& old = engineInstance->Context();
    // These are copies because old refers into the engine that is reset below.
    const engine::RuntimePlatform platform = old.application.platform;
    const bool debugBuild = old.application.debugBuild;
    const engine::Screen::State screen = old.screen;
    const bool virtualClock = engine::Clock::IsVirtual();
    const engine::DateTime now = engine::Clock::Now();
    const bool frozen = old.clock.frozen;
    platform::ServiceWorker::WaitIdle();
    // The phone's side too: the stand-ins' settings and the remote service it talks to.
    const nlohmann::json settings = services->SettingsDocument();
    const platform::RemoteConfigService::State remote = platform::RemoteConfigService::Snapshot();
    engineInstance.reset();
    services.reset();
    Start();
    services->SettingsDocument() = settings;
    services->RemoteSide().state = remote;
    engine::Application::SetPlatform(platform);
    engine::Application::SetDebugBuild(debugBuild);
    engineInstance->Context().screen = screen;
    // A clock that was not virtual is left running instead of being pinned to the saved moment.
    if (virtualClock) {
        engine::Clock::Set(now);
        engine::Clock::Freeze(frozen);
    }
}

}  // namespace testing_support
