#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/services/Constants.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "host/run/HostRun.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "tests/support/ScenarioText.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace testing_catalog {

// The shipped start scene in a headless run with no run mode sent (the launcher's part is left out),
// stepped frame by frame at a fixed frame time. Screens are reached by their hierarchy paths. The run
// draws nothing unless asked, or every frame when backend is "null".
class StartSceneFixture : public ::testing::Test {
protected:
    // content: the content folder ("": the shipped one).
    explicit StartSceneFixture(const std::string& services = "", const std::string& screen = "540x1170",
                               const std::string& content = "", const std::string& backend = "gles")
        : data("pellar-catalog-screens") {
        host::RunOptions o = testing_support::TestRunOptions(data.Path());
        if (!content.empty()) o.contentDir = content;
        o.screen = screen;
        o.backend = backend;
        o.clock = "2026-12-21T09:00:00";
        if (!services.empty()) o.servicesFile = std::string(PELLAR_SOURCE_DIR) + "/" + services;
        run = std::make_unique<host::HostRun>(o);
        started = run->Start();
    }
    ~StartSceneFixture() override { run->Finish(); }

    void SetUp() override { ASSERT_TRUE(started); }

    // Runs scenario lines (remote values, ads, taps) and fails the test on any failed line.
    void Script(const std::string& text) {
        bool passed = false;
        std::string out = testing_support::RunScenarioText(*run, text, &passed);
        ASSERT_TRUE(passed) << out;
    }
    // The app's remote defaults with these keys changed, read from now on (no remote start needed).
    static void SetConfig(const std::map<std::string, platform::ConfigDefault>& overrides) {
        platform::ConfigDefaults defaults = app::Constants::RC_DEFAULTS;
        for (auto& [key, value] : defaults) {
            auto it = overrides.find(key);
            if (it != overrides.end()) value = it->second;
        }
        for (const auto& [key, v] : overrides) {
            bool known = false;
            for (const auto& d : defaults) known = known || d.first == key;
            EXPECT_TRUE(known) << key << " is no remote key";
        }
        platform::RemoteConfigClient::Instance().SetDefaultsAsync(defaults);
    }
    template <class T>
    T* Find(const std::string& path) {
        engine::SceneObject* object = engine::SceneManager::Current()->FindObjectByPath(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    engine::SceneObject* Object(const std::string& path) { return engine::SceneManager::Current()->FindObjectByPath(path); }
    void Frames(int n) { run->StepFrames(n); }

    testing_support::TempFolder data;
    std::unique_ptr<host::HostRun> run;
    bool started = false;
};

}  // namespace testing_catalog
