/*
 * Sends text messages to the wallpaper bridge inside a small in-process engine and checks what
 * follows: run mode, active scene, stored names, recorded Android calls, events and log. The
 * fixture sets up three empty scenes, a launcher and a bridge under the Android platform. A
 * selected name goes into the preview file, a change message copies it to the live file, and the
 * run mode decides which of the two is loaded. Stored files, counters, log lines and event records
 * build up during a test, so the order of the sends matters and later counts include earlier
 * messages.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/AndroidWallpaperManager.h"
#include "app/core/AppLauncher.h"
#include "app/core/Globals.h"
#include "app/core/StorageHelper.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSource.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/DesktopAnalyticsClient.h"
#include "platform/android/DesktopAndroidBridge.h"
#include "platform/analytics/DesktopSocialSdk.h"
#include "platform/storereview/DesktopStoreReview.h"
#include "platform/remoteconfig/RemoteServicesApp.h"
#include "platform/ServiceSettings.h"
#include "platform/events/StringEvent.h"
#include "tests/support/TestEngine.h"

using app::AndroidWallpaperManager;
using app::Globals;
using app::RunMode;
using app::StorageHelper;

namespace {

// A build list of named empty scenes; each scene gets one root object named after it.
class NamedScenes : public engine::SceneSource {
public:
    explicit NamedScenes(std::vector<std::string> sceneNames) : names(std::move(sceneNames)) {}
    int BuildCount() const override { return static_cast<int>(names.size()); }
    std::string BuildPath(int i) const override { return "scenes/" + names[static_cast<size_t>(i)] + ".json"; }
    // Counts each load by name, so a test can tell a scene that stayed from one that was loaded
    // again, which the active scene's name alone can't show. The index must lie within BuildCount,
    // since it goes straight into names.
    bool Populate(int i, engine::Scene& scene) override {
        ++populated[names[static_cast<size_t>(i)]];
        scene.AddRootSilently(std::make_unique<engine::SceneObject>(names[static_cast<size_t>(i)] + "Root"));
        return true;
    }
    std::vector<std::string> names;
    std::map<std::string, int> populated;
};

// Records, at the moment of the raise, what the flow had done so far.
class ChangeListener {
public:
    struct Seen {
        std::string name;
        size_t reviewRequestsBefore;
        int counterBefore;
    };
    std::vector<Seen> seen;
    platform::DesktopStoreReview* review = nullptr;
    void OnChanged(const std::string& name) {
        // The counter is read from storage inside the callback, so counterBefore holds its value
        // at the moment of the raise: 1 when the first change is counted before it is announced.
        // Without a review client the request count is recorded as 0.
        seen.push_back({name, review ? review->Requests().size() : 0, StorageHelper::ReadWallpaperChangedCounter()});
    }
};

// The bridge and launcher pointers are borrowed from the engine's scene objects. They stay usable
// only while those objects live, so a test that destroys one must not use its pointer afterwards.
class AndroidWallpaperManagerTest : public ::testing::Test {
protected:
    testing_support::TestEngine engine;
    NamedScenes scenes{{"Start", "Ocean", "Aquarium"}};
    AndroidWallpaperManager* bridge = nullptr;
    app::AppLauncher* launcher = nullptr;

    AndroidWallpaperManagerTest() {
        ResetProcessState();
        // With no start delay the social SDK is ready within the two frames that
        // InitialiseSocialSdk steps; a longer delay would fail its assertion.
        platform::ServiceSettings::Set({{"social", {{"initDelaySeconds", 0.0}}}});
        // The platform has to be set before the bridge is created: one created under Desktop keeps
        // empty activity and helper handles, as the off-Android test shows.
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::SceneManager& sm = engine.Get().Scenes();
        sm.SetSource(&scenes);
        // Start is loaded before the launcher and bridge are created, so both exist while it is
        // active and the tests can check that they outlive it.
        sm.LoadSceneNow(0);
        launcher = engine::SceneObject::Create("AppLauncher")->AddComponent<app::AppLauncher>();
        bridge = engine::SceneObject::Create("AndroidWallpaperManager")->AddComponent<AndroidWallpaperManager>();
        bridge->appLauncher = launcher;
        engine.Frames(1);
    }
    ~AndroidWallpaperManagerTest() override { ResetProcessState(); }

    static void ResetProcessState() {
        // The channel is shared by the whole process and not owned by the fixture, so it is
        // detached both before and after each test; otherwise one left attached would carry over
        // into the next test.
        platform::DesktopAndroidBridge::AttachChannel(nullptr);
    }

    // The message is routed by object name, so the name here must match the one the constructor
    // gives the bridge. The frame stepped afterwards lets the checks see the state one frame after
    // the message.
    void Send(const std::string& operation, const std::string& text) {
        engine.Get().SendMessage("AndroidWallpaperManager", operation, text);
        engine.Frames(1);
    }
    std::string ActiveScene() { return engine.Get().Scenes().GetActiveScene()->Name(); }
    void InitialiseSocialSdk() {
        platform::SocialSdk::Instance().Init();
        engine.Frames(2);
        ASSERT_TRUE(platform::SocialSdk::Instance().IsInitialized());
    }
    // Events without a name parameter are skipped, so the result can be shorter than the number of
    // events sent. A test that cares about a nameless event has to look at the records themselves.
    static std::vector<std::string> SocialNames(const std::string& event) {
        std::vector<std::string> out;
        for (const auto* r : platform::DesktopSocialSdk::Get().Events().Find("LogAppEvent", event))
            if (const auto* v = r->Parameters.Find("name")) out.push_back(std::get<std::string>(*v));
        return out;
    }
    static std::vector<std::string> AnalyticsNames(const std::string& event) {
        std::vector<std::string> out;
        for (const auto* r : platform::DesktopAnalyticsClient::Get().Events().Find("LogEvent", event))
            if (const auto* v = r->Parameters.Find("name")) out.push_back(std::get<std::string>(*v));
        return out;
    }
};

}  // namespace

TEST_F(AndroidWallpaperManagerTest, RunModeTextsAreExactAndOnlyApplicationStartsTheLauncher) {
    struct Case {
        const char* text;
        RunMode mode;
        bool launched;
    };
    // The rows share one engine and run in order, so each expectation includes what came before.
    // "Preview" with a capital matches no mode: the mode stays APPLICATION and launched stays
    // true, both left by the "application" row above it. The rejected texts before that row
    // therefore have to come first to show UNKNOWN and no launch.
    const Case cases[] = {
        {"Application", RunMode::UNKNOWN, false}, {"WALLPAPER", RunMode::UNKNOWN, false},
        {" preview", RunMode::UNKNOWN, false},    {"", RunMode::UNKNOWN, false},
        {"application", RunMode::APPLICATION, true}, {"Preview", RunMode::APPLICATION, true},
        {"wallpaper", RunMode::WALLPAPER, true},
    };
    for (const Case& c : cases) {
        Send("RunMode", c.text);
        EXPECT_EQ(Globals::GetRunMode(), c.mode) << "after \"" << c.text << "\"";
        // Setup may still be running or already be done after one frame, so either state counts as
        // launched.
        EXPECT_EQ(launcher->IsSetupInProgress() || launcher->IsSetupComplete(), c.launched) << "after \"" << c.text << "\"";
    }
}

TEST_F(AndroidWallpaperManagerTest, WallpaperModeLoadsTheLiveSceneOnceAndNotAgainWhenItIsActive) {
    ASSERT_TRUE(StorageHelper::SaveWallpaperLive("Ocean"));
    Send("RunMode", "wallpaper");
    EXPECT_EQ(ActiveScene(), "Ocean");
    EXPECT_EQ(scenes.populated["Ocean"], 1);
    // The bridge survived the scene change and still answers.
    ASSERT_NE(engine.Get().Scenes().FindObject("AndroidWallpaperManager"), nullptr);
    EXPECT_EQ(engine.Get().Scenes().FindObject("StartRoot"), nullptr);

    Send("RunMode", "wallpaper");
    // The name would read Ocean after a reload too; only the load count staying at 1 proves that
    // the second message loaded nothing.
    EXPECT_EQ(scenes.populated["Ocean"], 1) << "the active scene already has the live name";
    EXPECT_FALSE(launcher->IsSetupInProgress() || launcher->IsSetupComplete()) << "only the application mode launches";
    EXPECT_NE(engine.Get().Scenes().FindObject("AppLauncher"), nullptr) << "the launcher survives scene changes";

    ASSERT_TRUE(StorageHelper::SaveWallpaperLive("Aquarium"));
    Send("RunMode", "wallpaper");
    EXPECT_EQ(ActiveScene(), "Aquarium");
}

TEST_F(AndroidWallpaperManagerTest, SelectThenPreviewLoadsTheSelectedSceneAndAsksTheActivityToApply) {
    InitialiseSocialSdk();
    Send("SelectWallpaper", "Aquarium");
    EXPECT_EQ(StorageHelper::ReadWallpaperPreview(), "Aquarium");
    EXPECT_EQ(ActiveScene(), "Start") << "outside the editor the bridge leaves loading to the preview";
    EXPECT_EQ(SocialNames("action"), std::vector<std::string>{"wallpaper_preview"});
    const auto& calls = platform::AndroidBridge::Instance().Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, "activity");
    EXPECT_EQ(calls[0].target, bridge->ActivityContext().name);
    EXPECT_FALSE(bridge->ActivityContext().IsNull());
    EXPECT_EQ(calls[0].operation, "applyWallpaper");

    Send("RunMode", "preview");
    EXPECT_EQ(Globals::GetRunMode(), RunMode::PREVIEW);
    EXPECT_EQ(ActiveScene(), "Aquarium");
}

// The bridge was created under Android and the platform changes only afterwards, so the choice
// between loading the scene and calling the activity has to be made when the message arrives, not
// when the bridge is set up.
TEST_F(AndroidWallpaperManagerTest, InTheEditorSelectLoadsTheSceneItselfAndNeverReachesAndroid) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    Send("SelectWallpaper", "Ocean");
    EXPECT_EQ(StorageHelper::ReadWallpaperPreview(), "Ocean");
    EXPECT_EQ(ActiveScene(), "Ocean");
    EXPECT_TRUE(platform::AndroidBridge::Instance().Calls().empty());
}

TEST_F(AndroidWallpaperManagerTest, ClearAsksTheHelperClassWithTheActivity) {
    Send("ClearWallpaper", "");
    const auto& calls = platform::AndroidBridge::Instance().Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, "static");
    EXPECT_EQ(calls[0].target, AndroidWallpaperManager::WALLPAPER_SERVICE_HELPER_CLASS);
    EXPECT_EQ(calls[0].operation, "clearWallpaper");
    EXPECT_EQ(calls[0].argument, bridge->ActivityContext().name);
}

TEST_F(AndroidWallpaperManagerTest, OffAndroidTheHandlesStayEmptyAndCallsAreDropped) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
    // A second bridge is needed because the fixture's own was created under Android and already
    // holds its handles.
    auto* other = engine::SceneObject::Create("OtherBridge")->AddComponent<AndroidWallpaperManager>();
    engine.Frames(1);
    EXPECT_TRUE(other->ActivityContext().IsNull());
    EXPECT_TRUE(other->HelperClass().IsNull());
    other->StartWallpaper();
    ASSERT_EQ(platform::AndroidBridge::Instance().Calls().size(), 1u);
    // The call is still recorded, with forwarded false, so a dropped call can be told from one
    // that was never made.
    EXPECT_FALSE(platform::AndroidBridge::Instance().Calls()[0].forwarded);
}

// The changed flow, with the analytics client up or not yet: the social event, the counter and
// the raise happen either way, the raise before any review request.
class WallpaperChangedFlow : public AndroidWallpaperManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WallpaperChangedFlow, CopiesPreviewToLiveCountsReportsRaisesThenAsksForAReview) {
    const bool analyticsUp = GetParam();
    InitialiseSocialSdk();
    if (analyticsUp) Globals::SetFirebaseInstance(&platform::RemoteServicesApp::Instance());
    auto event = std::make_shared<platform::StringEvent>("events/WallpaperChanged.json");
    ChangeListener listener;
    // The cast holds only while the store review instance is the desktop one. It is set before any
    // message is sent, because the listener reads the request count during the raise.
    listener.review = static_cast<platform::DesktopStoreReview*>(&platform::StoreReview::Instance());
    event->AddListener(&listener, &ChangeListener::OnChanged);
    bridge->WallpaperChangedEvent = event;

    Send("SelectWallpaper", "Ocean");
    // The message text is deliberately unrelated: the name stored and reported has to come from
    // the preview file, so Ocean is expected everywhere and "whatever" nowhere.
    Send("AndroidWallpaperChanged", "whatever");

    EXPECT_EQ(StorageHelper::ReadWallpaperLive(), "Ocean");
    EXPECT_EQ(StorageHelper::ReadWallpaperChangedCounter(), 1);
    EXPECT_EQ(AnalyticsNames("wallpaper_changed"), analyticsUp ? std::vector<std::string>{"Ocean"} : std::vector<std::string>{});
    EXPECT_EQ(SocialNames("wallpaper_changed"), std::vector<std::string>{"Ocean"});
    ASSERT_EQ(listener.seen.size(), 1u);
    EXPECT_EQ(listener.seen[0].name, "Ocean");
    EXPECT_EQ(listener.seen[0].counterBefore, 1) << "the counter grows before the raise";
    // Zero requests during the raise and one after the message together fix the order; the final
    // count alone would also pass if the request came first.
    EXPECT_EQ(listener.seen[0].reviewRequestsBefore, 0u) << "the raise comes before the review request";
    EXPECT_EQ(listener.review->Requests().size(), 1u);
    EXPECT_EQ(event->Value(), "Ocean");
}

INSTANTIATE_TEST_SUITE_P(Analytics, WallpaperChangedFlow, ::testing::Values(true, false),
                         [](const auto& testInfo) { return testInfo.param ? "Initialised" : "NotYetInitialised"; });

TEST_F(AndroidWallpaperManagerTest, ChangedWithNothingSelectedStoresTheEmptyNameAndStillCounts) {
    engine::CaptureLogSink& log = engine.Log();
    Send("AndroidWallpaperChanged", "");
    EXPECT_EQ(log.Count("File not found"), 1);
    EXPECT_TRUE(engine::FileUtil::Exists(StorageHelper::WallpaperFilePath(StorageHelper::WALLPAPER_FILE_LIVE)));
    // The reader returns an optional, so this comparison fails for a null name: a missing preview
    // is stored as the empty name, not as null.
    EXPECT_EQ(StorageHelper::ReadWallpaperLive(), "");
    EXPECT_EQ(StorageHelper::ReadWallpaperChangedCounter(), 1);
    EXPECT_FALSE(StorageHelper::IsWallpaperNeverApplied());
}

TEST_F(AndroidWallpaperManagerTest, NothingStoredLeavesTheCurrentSceneInPlace) {
    for (const char* mode : {"wallpaper", "preview"}) {
        Send("RunMode", mode);
        EXPECT_EQ(ActiveScene(), "Start") << mode;
        EXPECT_NE(engine.Get().Scenes().FindObject("StartRoot"), nullptr) << mode;
    }
    // A reload of Start would create a new StartRoot and pass the checks above, so the load count
    // is what shows that the scene was left in place.
    EXPECT_EQ(scenes.populated["Start"], 1);
}

TEST_F(AndroidWallpaperManagerTest, AnUnreadableLiveFileEndsTheMessageWithALoggedErrorAndKeepsTheScene) {
    std::string path = StorageHelper::WallpaperFilePath(StorageHelper::WALLPAPER_FILE_LIVE);
    // The length is given explicitly because the text begins with a zero byte; without it the
    // string would end there and the file would be empty.
    ASSERT_TRUE(engine::FileUtil::WriteAtomic(path, std::string("\x00\x01\x00", 3)));
    Send("RunMode", "wallpaper");
    // The mode is already set although the message ends in an error, so it is stored before the
    // live file is read.
    EXPECT_EQ(Globals::GetRunMode(), RunMode::WALLPAPER);
    EXPECT_EQ(ActiveScene(), "Start");
    bool named = false;
    // One error line has to hold both the message name and the path; two separate lines with one
    // each don't count.
    for (const auto& line : engine.Log().Lines())
        if (line.level == engine::LogLevel::Error && line.text.find("RunMode") != std::string::npos &&
            line.text.find(path) != std::string::npos)
            named = true;
    EXPECT_TRUE(named) << "the error names the message and the file";
    EXPECT_EQ(engine::FileUtil::Read(path).value_or(""), std::string("\x00\x01\x00", 3)) << "the stored file is left alone";
}

TEST_F(AndroidWallpaperManagerTest, AnUnsetOrDestroyedLauncherIsReportedNotCalled) {
    Send("RunMode", "wallpaper");
    EXPECT_FALSE(engine.Log().Contains("Launch is not started")) << "only the application mode asks for the launcher";
    bridge->appLauncher = nullptr;
    Send("RunMode", "application");
    EXPECT_EQ(Globals::GetRunMode(), RunMode::APPLICATION);
    EXPECT_EQ(engine.Log().Count("no launcher is set (appLauncher); Launch is not started"), 1);
    EXPECT_FALSE(launcher->IsSetupInProgress() || launcher->IsSetupComplete());

    bridge->appLauncher = launcher;
    // After the destruction and one frame, the reference still set on the bridge must count as no
    // launcher. The log count of 2 is one line for the null reference above and one for this case.
    // The local launcher pointer isn't used from here on.
    engine::Object::Destroy(launcher->GetSceneObject());
    engine.Frames(1);
    Send("RunMode", "application");
    EXPECT_EQ(engine.Log().Count("no launcher is set (appLauncher); Launch is not started"), 2);
}

// A preview file holding the null record (written by hand, as another writer of the format may
// leave it): the change copies it to the live file as the null record, and no event names it.
TEST_F(AndroidWallpaperManagerTest, AChangeFromANullPreviewStoresNullAndSendsNoName) {
    InitialiseSocialSdk();
    Globals::SetFirebaseInstance(&platform::RemoteServicesApp::Instance());
    // Puts the length in a single byte before the characters, so "name" becomes a byte of 4 and
    // four letters. This works for texts of up to 255 bytes.
    auto text = [](const std::string& t) { return std::string(1, static_cast<char>(t.size())) + t; };
    // Writes the lowest byte first whatever the host's byte order: 1 becomes 01 00 00 00.
    auto int32 = [](uint32_t v) {
        std::string b;
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return b;
    };
    // Starting from a std::string of one zero byte makes the whole chain string concatenation and
    // keeps that byte, which a plain literal would lose.
    std::string stream = std::string(1, '\x00') + int32(1) + int32(0xFFFFFFFFu) + int32(1) + int32(0) +  //
                         '\x0C' + int32(2) + text("Other.Writer") +                                     //
                         '\x05' + int32(1) + text("WallpaperFilePrefs") + int32(1) + text("name") + '\x01' + int32(2) +
                         '\x0A' + '\x0B';
    ASSERT_TRUE(engine::FileUtil::WriteAtomic(StorageHelper::WallpaperFilePath(StorageHelper::WALLPAPER_FILE_PREVIEW), stream));
    EXPECT_EQ(StorageHelper::ReadWallpaperPreview(), std::nullopt) << "null is no name, not the empty one";

    Send("AndroidWallpaperChanged", "");
    // Read as a whole record instead of through ReadWallpaperLive, so a file that holds a null
    // name can be told from one that gives no record at all.
    const auto live = StorageHelper::ReadWallpaperPrefs(StorageHelper::WALLPAPER_FILE_LIVE);
    ASSERT_TRUE(live);
    EXPECT_FALSE(live->name.has_value());
    EXPECT_EQ(StorageHelper::ReadWallpaperChangedCounter(), 1);
    auto analytics = platform::DesktopAnalyticsClient::Get().Events().Find("LogEvent", "wallpaper_changed");
    auto social = platform::DesktopSocialSdk::Get().Events().Find("LogAppEvent", "wallpaper_changed");
    // Both events are still sent once each and only lack the parameter. SocialNames and
    // AnalyticsNames would skip them and couldn't tell this from no event.
    ASSERT_EQ(analytics.size(), 1u);
    ASSERT_EQ(social.size(), 1u);
    EXPECT_EQ(analytics[0]->Parameters.Find("name"), nullptr);
    EXPECT_EQ(social[0]->Parameters.Find("name"), nullptr);

    // The empty name stays the empty name all the way.
    Send("SelectWallpaper", "");
    Send("AndroidWallpaperChanged", "");
    EXPECT_EQ(StorageHelper::ReadWallpaperLive(), std::optional<std::string>(""));
    // Two change events have been sent by now, but the first has no name and is skipped, so the
    // list holds just the empty name of the second.
    EXPECT_EQ(SocialNames("wallpaper_changed"), std::vector<std::string>{""});
}
