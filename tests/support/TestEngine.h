#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ScriptedInput.h"
#include "platform/DesktopPlatformServices.h"

namespace testing_support {

// A fresh, empty data folder under the system's temp directory, removed afterwards.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "pellar-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return (std::filesystem::path(path) / name).string(); }

private:
    std::string path;
};

// An engine with scripted input, a virtual clock, captured log lines, its own data folder and the
// desktop platform stand-ins on that folder, installed for as long as it lives (as a host run does).
class TestEngine {
public:
    explicit TestEngine(const std::string& dataFolder = "");
    ~TestEngine();

    engine::Engine& Get() { return *engineInstance; }
    engine::ScriptedInput& InputSource() { return input; }
    engine::CaptureLogSink& Log() { return log; }
    const std::string& DataFolder() const { return dataFolder; }
    platform::DesktopPlatformServices& Services() { return *services; }

    void Frames(int n, float dt = 1.0f / 60.0f) { engineInstance->StepFrames(n, dt); }
    // Steps frames of dt until at least `seconds` of engine time have passed.
    void Seconds(double seconds, float dt = 1.0f / 60.0f);
    // Ends this engine and its stand-ins and starts new ones on the same data folder (a restart of
    // the app on the same device: platform, screen, wall clock, the stand-ins' settings and the
    // remote service carry over).
    void Restart();

private:
    void Start();

    std::unique_ptr<TempFolder> ownFolder;
    std::string dataFolder;
    engine::CaptureLogSink log;
    engine::ScriptedInput input;
    std::unique_ptr<platform::DesktopPlatformServices> services;  // outlives the engine, as in a run
    std::unique_ptr<engine::Engine> engineInstance;
};

}  // namespace testing_support
