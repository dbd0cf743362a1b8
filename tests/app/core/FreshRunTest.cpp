// A run is an engine and its platform services: a second run in the same process starts with nothing
// of the first (ad session, pools, gem registry, launcher offset, run mode, the stand-ins' settings
// and the remote side), and no one resets anything between them.

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "app/ads/Session.h"
#include "app/core/Globals.h"
#include "app/runtime/LauncherOffset.h"
#include "app/runtime/SimplePool.h"
#include "app/scenes/gems/GemManager.h"
#include "app/scenes/gems/GemObject.h"
#include "engine/core/SceneObject.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/remoteconfig/RemoteServicesApp.h"
#include "platform/ServiceSettings.h"
#include "tests/support/TestEngine.h"

namespace {

struct HideProbe {
    int notices = 0;
    void OnHide(const void*, const app::HideAdsEvent&) { ++notices; }
};

// The inner block ends the first run before the second engine is made, so the two never overlap.
// Whatever the second half still finds must have outlived that teardown in process-wide state.
TEST(FreshRun, ASecondRunStartsWithNothingOfTheFirst) {
    // Made outside the run, so the test keeps a reference of its own and can count afterwards
    // whether anyone else still holds one.
    const auto coin = std::make_shared<engine::SceneObject>("Coin");
    // Registered below by address, so it has to outlive the first run.
    HideProbe probe;
    {
        testing_support::TestEngine run;
        app::Session::RegisterHideAdsListener(&probe, &HideProbe::OnHide);
        app::Session::IncrementAdClicks();
        app::Session::IncrementAdClicks();
        app::LauncherOffset::Set(0.75f);
        app::Globals::SetRunMode("wallpaper");
        app::Globals::SetFirebaseInstance(&platform::RemoteServicesApp::Instance());
        app::SimplePool::Preload(coin, 2);
        engine::SceneObject::Create("Gem")->AddComponent<app::GemObject>();
        platform::ServiceSettings::Set({{"review", {{"max_requests", 1}}}});
        platform::RemoteConfigService::SetValue("layout", "layout_banner_bottom");
        platform::RemoteConfigService::SetFailing(true);
        platform::RemoteConfigService::ForceStatus(platform::DependencyStatus::UnavailableOther);
        run.Frames(1);
        // These checks show that the state really was set; otherwise a setter that did nothing
        // would let the zero and empty checks on the second run pass.
        ASSERT_EQ(app::Session::AdClickCount(), 2);
        ASSERT_EQ(app::GemManager::GemObjects().size(), 1u);
        ASSERT_NE(app::SimplePool::Find(coin.get()), nullptr);
    }
    // One reference means only coin itself is left. The count is read before the second engine
    // exists, so the release must come from the end of the first run, not from the next start.
    EXPECT_EQ(coin.use_count(), 1) << "the first run's pool still holds its template";

    testing_support::TestEngine run;
    EXPECT_EQ(app::Session::AdClickCount(), 0);
    EXPECT_EQ(app::Session::AdLastClickTimestamp(), 0);
    EXPECT_EQ(app::Session::HideAdsListenerCount(), 0u);
    EXPECT_EQ(app::LauncherOffset::Get(), 0.0f);
    EXPECT_EQ(app::Globals::GetRunMode(), app::RunMode::UNKNOWN);
    EXPECT_FALSE(app::Globals::IsFirebaseInitialized());
    EXPECT_EQ(app::SimplePool::Find(coin.get()), nullptr);
    EXPECT_TRUE(app::GemManager::GemObjects().empty());
    EXPECT_TRUE(app::GemManager::NeedsRebuilding());
    // The last argument is the fallback: 3 comes back because the 1 set in the first run is gone.
    EXPECT_EQ(platform::ServiceSettings::Get<int>("review", "max_requests", 3), 3);
    const platform::RemoteConfigService::State remote = platform::RemoteConfigService::Snapshot();
    EXPECT_TRUE(remote.served.empty());
    EXPECT_FALSE(remote.failing);
    EXPECT_FALSE(remote.forcedStatus);
}

TEST(FreshRun, ARestartOnTheSamePhoneKeepsTheRemoteSideAndTheSettings) {
    testing_support::TestEngine run;
    platform::ServiceSettings::Set({{"review", {{"max_requests", 1}}}});
    platform::RemoteConfigService::SetValue("layout", "layout_banner_bottom");
    app::LauncherOffset::Set(0.5f);
    run.Restart();
    // The stored 1 differs from the fallback 3, so a lost setting cannot pass unnoticed.
    EXPECT_EQ(platform::ServiceSettings::Get<int>("review", "max_requests", 3), 1);
    EXPECT_EQ(platform::RemoteConfigService::Snapshot().served.at("layout"), "layout_banner_bottom");
    EXPECT_EQ(app::LauncherOffset::Get(), 0.0f) << "the app's own state starts anew";
}

}  // namespace
