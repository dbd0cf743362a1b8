// Two runs one after the other in one process, on two data folders: everything of the first run
// (the engine's context and every platform stand-in) is gone when the second starts, and the second
// writes only to its own folder.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "host/run/HostRun.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdsHelper.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/android/AndroidBridge.h"
#include "platform/notifications/CloudMessaging.h"
#include "platform/ads/DesktopAdsHelper.h"
#include "platform/analytics/DesktopAnalyticsClient.h"
#include "platform/notifications/DesktopCloudMessaging.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/ads/DesktopMobileAds.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/remoteconfig/DesktopRemoteConfigClient.h"
#include "platform/analytics/DesktopSocialSdk.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/NativeAdLoader.h"
#include "platform/notifications/NotificationContent.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/remoteconfig/RemoteServicesApp.h"
#include "platform/ServiceWorker.h"
#include "platform/analytics/SocialSdk.h"
#include "platform/storereview/StoreReview.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

using testing_support::TempFolder;

// Every file a stand-in writes in the data folder, with the stand-in that writes it.
const std::map<std::string, std::string> STAND_IN_FILES = {
    {platform::DesktopAnalyticsClient::EVENT_FILE, "analytics"},
    {platform::DesktopSocialSdk::EVENT_FILE, "social"},
    {"android.jsonl", "Android bridge"},
    {"review.json", "store review"},
    {"review.jsonl", "store review"},
    {platform::DesktopLocalNotifications::FILE_NAME, "local notifications"},
    {platform::DesktopRemoteConfigClient::CACHE_FILE, "remote configuration"},
    {platform::DesktopAdsHelper::RECORDS_FILE, "ads helper"},
    {platform::DesktopMobileAds::RECORDS_FILE, "mobile ads"},
};

// Creates the parent folder first, because an ofstream opens files but does not make directories.
// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete before a run reads it.
void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// The error_code overload of file_size reports a missing file through ec instead of throwing, and
// such a file is left out of the map. So count(file) answers whether the file exists, and
// comparing two maps catches a file that appeared, vanished or changed its length.
std::map<std::string, std::uintmax_t> Sizes(const std::string& folder) {
    std::map<std::string, std::uintmax_t> sizes;
    for (const auto& [file, who] : STAND_IN_FILES) {
        std::error_code ec;
        auto size = std::filesystem::file_size(std::filesystem::path(folder) / file, ec);
        if (!ec) sizes[file] = size;
    }
    return sizes;
}

// Makes every stand-in of the run do something that it persists or keeps.
void UseEveryStandIn(host::HostRun& run) {
    platform::AnalyticsClient::Instance().LogEvent("probe");
    platform::SocialSdk::Instance().LogAppEvent("probe", std::nullopt, {});
    platform::AndroidBridge& bridge = platform::AndroidBridge::Instance();
    bridge.CallActivity(bridge.CurrentActivity(), "applyWallpaper");
    platform::StoreReview::Instance().RequestReview();
    platform::LocalNotifications& notifications = platform::LocalNotifications::Instance();
    notifications.Initialize();
    platform::NotificationContent content;
    content.Title = "probe";
    EXPECT_GT(notifications.Schedule(content, std::chrono::hours(1)), 0);
    platform::RemoteConfigClient& remote = platform::RemoteConfigClient::Instance();
    remote.SetDefaultsAsync({{"probe", std::string("default")}});
    platform::Task<> fetch = remote.FetchAsync(std::chrono::seconds(0));
    // The task needs frames to move on, so the loop steps the run until the fetch ends. The cap of
    // 600 turns a fetch that hangs into a failure at the assertion below instead of an endless
    // test.
    for (int i = 0; i < 600 && !fetch.IsEnded(); ++i) run.Step();
    platform::ServiceWorker::WaitIdle();
    ASSERT_TRUE(fetch.IsCompleted());
    // Activation comes after the completed fetch, with its own cap of 60 frames. Its result is not
    // asserted here; the caller checks the cache file in the data folder instead.
    platform::Task<bool> activate = remote.ActivateAsync();
    for (int i = 0; i < 60 && !activate.IsEnded(); ++i) run.Step();
    platform::ServiceWorker::WaitIdle();
    platform::AdsHelper::Instance().Initialize();
    std::shared_ptr<platform::NativeAdLoader> loader = platform::MobileAds::Instance().CreateNativeAdLoader("probe");
    loader->LoadAd(platform::AdRequest{});
    platform::RemoteServicesApp::Instance().CheckAndFixDependenciesAsync();
    // The returned client is not needed: the call counts as the first use, which starts the token
    // delay of one second set in services.json. The frames stepped next let that delay run out, so
    // the first test can expect a token that is not empty.
    platform::CloudMessaging::Instance();
    run.StepFrames(120);  // the messaging token comes a second after first use
}

// Both runs read the same content folder but get a data folder each. What the second run finds of
// the first must therefore have come through the process or through a write to the wrong folder.
class TwoRuns : public ::testing::Test {
protected:
    TwoRuns() : content("pellar-two-runs-content"), first("pellar-two-runs-a"), second("pellar-two-runs-b") {
        Write(content.File("build.json"), R"({"scenes": ["scenes/Start.json"]})");
        Write(content.File("scenes/Start.json"), R"({"objects": []})");
        std::string error;
        std::filesystem::create_directories(content.File("textures"));
        // WritePng is not given a folder to create, unlike Write, which makes its own; that is why
        // textures is created just before. The picture exists so that a test can load an asset and
        // later ask whether it is still loaded.
        EXPECT_TRUE(engine::Image(2, 2).WritePng(content.File("textures/probe.png"), error)) << error;
        // The served value of probe differs from the default that UseEveryStandIn sets. The delays
        // are short, zero for the social side and one second for the token, so the frames stepped
        // there are enough.
        Write(content.File("services.json"),
              R"({"remote": {"values": {"probe": "served"}}, "social": {"initDelaySeconds": 0},
                  "messaging": {"tokenDelaySeconds": 1}})");
    }
    // Both runs start at the same fixed clock time and with the same services file, so the data
    // folder is the only option that differs unless a test changes more.
    host::RunOptions Options(const TempFolder& data) const {
        host::RunOptions o = testing_support::TestRunOptions(data.Path(), content.Path());
        o.servicesFile = content.File("services.json");
        o.clock = "2026-12-21T09:00:00";
        return o;
    }

    TempFolder content;
    TempFolder first;
    TempFolder second;
};

}  // namespace

// The first run lives in an inner block so that its destructor has finished before the second
// HostRun is built. Moving it out would leave two runs alive at once.
TEST_F(TwoRuns, TheSecondRunsStandInsWriteToItsOwnDataFolderOnly) {
    {
        host::HostRun run(Options(first));
        ASSERT_TRUE(run.Start());
        UseEveryStandIn(run);
        EXPECT_FALSE(platform::DesktopCloudMessaging::Get().Token().empty());
        run.Finish();
    }
    EXPECT_FALSE(platform::PlatformServices::IsInstalled()) << "the run's stand-ins went with it";
    // Taken once the first run is destroyed, so this is the final state of its folder and can
    // serve as the baseline for the last check.
    const auto firstSizes = Sizes(first.Path());
    for (const auto& [file, who] : STAND_IN_FILES) EXPECT_TRUE(firstSizes.count(file)) << who << " wrote no " << file;

    host::HostRun run(Options(second));
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(&platform::PlatformServices::Current(), &run.Services());
    EXPECT_EQ(run.Services().DataFolder(), second.Path());
    // This check and the two after it must come before UseEveryStandIn, which makes the second run
    // issue a token, log an event and call the bridge itself. After that, empty records could no
    // longer be expected.
    EXPECT_TRUE(platform::DesktopCloudMessaging::Get().Token().empty()) << "a new client issues its own token";
    EXPECT_TRUE(platform::DesktopAnalyticsClient::Get().Events().Records().empty());
    EXPECT_TRUE(platform::AndroidBridge::Instance().Calls().empty());
    UseEveryStandIn(run);
    run.Finish();

    const auto secondSizes = Sizes(second.Path());
    for (const auto& [file, who] : STAND_IN_FILES)
        EXPECT_TRUE(secondSizes.count(file)) << who << " wrote no " << file << " in the second run's folder";
    // Map equality compares file names as well as sizes, so a single record appended to the first
    // folder by the second run fails here.
    EXPECT_EQ(Sizes(first.Path()), firstSizes) << "the second run wrote into the first run's folder";
}

// The first run sets values that differ from those expected after the second start, for example a
// time scale of 0.5 against 1 and a width of 720 against 1080. With equal values a leftover would
// go unnoticed.
TEST_F(TwoRuns, TheSecondRunsEngineStartsClean) {
    {
        host::RunOptions o = Options(first);
        o.screen = "720x1280";
        o.platform = "editor";
        host::HostRun run(o);
        ASSERT_TRUE(run.Start());
        run.StepFrames(10);
        engine::PlayerPrefs::SetInt("probe", 7);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        engine::Time::SetTimeScale(0.5f);
        engine::Input::Gyro().SetEnabled(true);
        engine::Application::SetTargetFrameRate(30);
        engine::RenderSettings::SetAmbientLight(engine::Color(1, 0, 0, 1));
        engine::QualitySettings::Current().SetQualityLevel(0);
        ASSERT_TRUE(engine::AssetDatabase::Instance().Load<engine::Texture2D>("textures/probe.png"));
        // Proves that the screen option took effect in the first run; without it the later width
        // of 1080 would say nothing about a reset.
        EXPECT_EQ(engine::Screen::Width(), 720);
        run.Finish();
    }
    host::HostRun run(Options(second));
    ASSERT_TRUE(run.Start());
    // Start has already run one frame. The first run stepped ten more, so a counter carried over
    // would be well above 1.
    EXPECT_EQ(engine::Time::FrameCount(), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("probe"));
    EXPECT_EQ(engine::PlayerPrefs::FilePath(), engine::FileUtil::Join(second.Path(), "prefs.json"));
    EXPECT_FALSE(engine::Input::Gyro().Enabled());
    EXPECT_EQ(engine::Application::TargetFrameRate(), -1);
    EXPECT_EQ(engine::Application::Platform(), engine::RuntimePlatform::Android);
    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_EQ(engine::RenderSettings::AmbientLight(), engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
    // Compared with a freshly constructed QualitySettings rather than a number, so the test still
    // holds if the default level changes.
    EXPECT_EQ(engine::QualitySettings::Current().GetQualityLevel(), engine::QualitySettings().GetQualityLevel());
    // The picture lies in the content folder that both runs share, so only the database's own
    // memory of it is tested. The lookup takes the type along with the path.
    EXPECT_FALSE(engine::AssetDatabase::Instance().IsLoaded("textures/probe.png", typeid(engine::Texture2D)));
    run.Finish();
}
