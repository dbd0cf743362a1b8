#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/ads/Session.h"
#include "app/services/Constants.h"
#include "engine/assets/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "platform/ads/AdsHelper.h"
#include "platform/ads/DesktopAdsHelper.h"
#include "platform/ads/DesktopMobileAds.h"
#include "platform/ads/MobileAds.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "tests/platform/ServiceStandIns.h"
#include "tests/support/TestEngine.h"

namespace testing_ads {

// An engine on Android at a fixed wall-clock time, the repository's content (for the test
// creatives), fresh ads stand-ins with the given settings and a session with no clicks. Remote
// values are the app's defaults with the overrides of SetConfig.
class AdsFixture : public ::testing::Test {
protected:
    explicit AdsFixture(const nlohmann::json& settings = nlohmann::json::object()) : services(settings) {
        previousContent = engine::Content::Root();
        engine::Content::SetRoot(std::string(PELLAR_SOURCE_DIR) + "/content");
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Clock::Set(NOW);
        SetConfig({});
    }
    ~AdsFixture() override {
        if (!previousContent.empty()) engine::Content::SetRoot(previousContent);
    }

    using Value = std::variant<bool, int32_t, std::string>;
    // The app's defaults with these keys changed, as the values every read sees from now on.
    static void SetConfig(const std::map<std::string, Value>& overrides) {
        platform::ConfigDefaults defaults = app::Constants::RC_DEFAULTS;
        for (auto& [key, value] : defaults) {
            auto it = overrides.find(key);
            if (it != overrides.end()) std::visit([&value](const auto& v) { value = v; }, it->second);
        }
        for (const auto& [key, v] : overrides) {
            bool known = false;
            for (const auto& d : defaults) known = known || d.first == key;
            EXPECT_TRUE(known) << key << " is no remote key";
        }
        platform::RemoteConfigClient::Instance().SetDefaultsAsync(defaults);
    }

    static platform::DesktopAdsHelper& Helper() { return platform::DesktopAdsHelper::Current(); }
    static platform::DesktopMobileAds& Sdk() { return platform::DesktopMobileAds::Current(); }

    int CountLog(const std::string& text) {
        int n = 0;
        for (const auto& line : t.Log().Lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }

    static inline const engine::DateTime NOW = engine::DateTime::FromParts(2026, 12, 21, 9, 0, 0);

    testing_support::TestEngine t;
    testing_services::ServiceStandIns services;
    std::string previousContent;
};

}  // namespace testing_ads
