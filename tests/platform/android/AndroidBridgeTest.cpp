/*
 * Checks what the bridge does with calls to the Android host and with messages coming back from
 * it. A call is made through handles for the current activity or a class, ends up in the bridge's
 * call list with its `forwarded` flag, and is either sent to the attached channel as JSON or
 * logged as dropped. A message goes the other way, from DeliverMessage to a named scene object.
 * The bridge instance and the channel outlive a single test, so the fixture detaches the channel
 * around each one, and the indexes into Calls() count on a list that starts empty.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/DesktopAndroidBridge.h"
#include "platform/ServiceSettings.h"
#include "tests/app/core/TempDataFolder.h"

using platform::AndroidBridge;
using platform::AndroidHandle;
using platform::DesktopAndroidBridge;

namespace {

class BridgeMessageProbe : public engine::Behaviour {
public:
    std::vector<std::string> received;
    // Stores operation and text together, so one comparison shows both that the right operation
    // ran and what it was given.
    void RunMode(const std::string& text) { received.push_back("RunMode " + text); }
};

class AndroidBridgeTest : public ::testing::Test {
protected:
    testing_app::TempDataFolder data;
    engine::CaptureLogSink log;

    AndroidBridgeTest() {
        // The channel is static: without this a test that expects dropped calls could find one
        // attached by earlier code.
        DesktopAndroidBridge::AttachChannel(nullptr);
    }
    ~AndroidBridgeTest() override {
        // The channels attached in the tests capture a local vector by reference. That vector is
        // gone once the test body returns, so the channel must not stay attached for later calls.
        DesktopAndroidBridge::AttachChannel(nullptr);
    }

    // Parses the record file as one JSON value per line, in file order. A file that can't be read
    // gives an empty list, so the size checks fail before an index is used; a malformed line makes
    // parse throw, which fails the test.
    std::vector<nlohmann::json> RecordLines() {
        std::vector<nlohmann::json> out;
        std::istringstream in(engine::FileUtil::Read(data.File("android.jsonl")).value_or(""));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

}  // namespace

// DeliverMessage names its operation by text, so the probe is reachable only under the name
// registered here.
PELLAR_COMPONENT(BridgeMessageProbe) { t.Operation("RunMode", &BridgeMessageProbe::RunMode); }

TEST_F(AndroidBridgeTest, WithoutADeviceHostCallsAreLoggedRecordedAndDropped) {
    AndroidBridge& bridge = AndroidBridge::Instance();
    AndroidHandle activity = bridge.CurrentActivity();
    ASSERT_FALSE(activity.IsNull());
    AndroidHandle helper = bridge.FindClass("com.pellar.live.WallpaperServiceHelper");
    ASSERT_FALSE(helper.IsNull());

    bridge.CallActivity(activity, "applyWallpaper");
    bridge.CallStatic(helper, "clearWallpaper", activity);

    EXPECT_TRUE(log.Contains("Android call applyWallpaper on the current activity: no device host is attached; the call is dropped"));
    EXPECT_TRUE(log.Contains("Android call com.pellar.live.WallpaperServiceHelper.clearWallpaper: no device host is attached"));
    ASSERT_EQ(bridge.Calls().size(), 2u);
    EXPECT_FALSE(bridge.Calls()[0].forwarded);
    // The handle passed as argument is recorded by its name, not as an object.
    EXPECT_EQ(bridge.Calls()[1].argument, activity.name);

    auto lines = RecordLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "activity");
    EXPECT_EQ(lines[0]["operation"], "applyWallpaper");
    EXPECT_EQ(lines[0]["forwarded"], false);
    EXPECT_EQ(lines[1]["call"], "static");
    EXPECT_EQ(lines[1]["target"], "com.pellar.live.WallpaperServiceHelper");
    EXPECT_TRUE(lines[1].contains("frame"));
    EXPECT_TRUE(lines[1].contains("time"));
}

TEST_F(AndroidBridgeTest, WithADeviceHostCallsCrossItsChannel) {
    std::vector<nlohmann::json> sent;
    DesktopAndroidBridge::AttachChannel([&](const nlohmann::json& m) { sent.push_back(m); });
    AndroidBridge& bridge = AndroidBridge::Instance();
    AndroidHandle activity = bridge.CurrentActivity();
    bridge.CallActivity(activity, "applyWallpaper");
    bridge.CallStatic(bridge.FindClass("com.pellar.live.WallpaperServiceHelper"), "clearWallpaper", activity);
    ASSERT_EQ(sent.size(), 2u);
    // Whole-object equality also proves that an activity call carries no "argument" key, unlike
    // the static call after it.
    EXPECT_EQ(sent[0], (nlohmann::json{{"call", "activity"}, {"target", activity.name}, {"operation", "applyWallpaper"}}));
    EXPECT_EQ(sent[1]["operation"], "clearWallpaper");
    EXPECT_EQ(sent[1]["argument"], activity.name);
    EXPECT_TRUE(bridge.Calls()[0].forwarded);
    EXPECT_FALSE(log.Contains("dropped"));
}

TEST_F(AndroidBridgeTest, CallsOnAbsentHandlesNeverReachTheChannel) {
    std::vector<nlohmann::json> sent;
    DesktopAndroidBridge::AttachChannel([&](const nlohmann::json& m) { sent.push_back(m); });
    AndroidBridge& bridge = AndroidBridge::Instance();
    AndroidHandle unknown = bridge.FindClass("org.other.Helper");
    EXPECT_TRUE(unknown.IsNull());
    EXPECT_TRUE(log.Contains("Android class org.other.Helper not found"));
    bridge.CallStatic(unknown, "clearWallpaper", bridge.CurrentActivity());
    // A default-made handle is null and stands for having no activity; it takes a different log
    // message from the class that wasn't found.
    bridge.CallActivity(AndroidHandle{}, "applyWallpaper");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(log.Contains("the class was not found; the call is dropped"));
    EXPECT_TRUE(log.Contains("there is no current activity; the call is dropped"));
}

TEST_F(AndroidBridgeTest, SettingsNameTheActivityAndTheKnownPackage) {
    // The package is matched as a prefix, trailing dot included. Setting it replaces the built-in
    // one, which is why the com.pellar.live class is no longer found below.
    platform::ServiceSettings::Set({{"android", {{"activity", "org.example.Shell"}, {"package", "org.example."}}}});
    AndroidBridge& bridge = AndroidBridge::Instance();
    EXPECT_EQ(bridge.CurrentActivity().name, "org.example.Shell");
    EXPECT_FALSE(bridge.FindClass("org.example.WallpaperServiceHelper").IsNull());
    EXPECT_TRUE(bridge.FindClass("com.pellar.live.WallpaperServiceHelper").IsNull());
}

TEST_F(AndroidBridgeTest, MessagesOfTheAndroidSideReachTheNamedObject) {
    engine::Engine engine;
    auto* probe = engine::SceneObject::Create("AndroidWallpaperManager")->AddComponent<BridgeMessageProbe>();
    AndroidBridge::Instance().DeliverMessage("AndroidWallpaperManager", "RunMode", "preview");
    AndroidBridge::Instance().DeliverMessage("Nobody", "RunMode", "preview");
    EXPECT_EQ(probe->received, (std::vector<std::string>{"RunMode preview"}));
    EXPECT_TRUE(log.Contains("no object named \"Nobody\""));
    auto lines = RecordLines();
    // Both messages are recorded, although only the first found its object: the record tells what
    // arrived, not what was handled.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["message"], "RunMode");
    EXPECT_EQ(lines[0]["text"], "preview");
}
