// The social SDK's app events as the app sends them.
#include <gtest/gtest.h>

#include <fstream>

#include "app/services/FbHelper.h"
#include "platform/analytics/DesktopSocialSdk.h"
#include "tests/platform/ServiceStandIns.h"
#include "tests/support/TestEngine.h"

using app::FbHelper;
using platform::DesktopSocialSdk;
using platform::EventValue;
using testing_services::ServiceStandIns;
using testing_support::TestEngine;

namespace {

using Items = std::vector<std::pair<std::string, EventValue>>;

// Sends one of each event, with the screen view sent both without and with content. The expected
// table and the indexes 0, 2 and 5 used on the parsed lines follow this order, so a call added in
// the middle shifts them.
void SendAll() {
    FbHelper::LogScreenViewEvent("wallpapers");
    FbHelper::LogScreenViewEvent("detail", std::string("Aquarium"));
    FbHelper::LogClickEvent("detail", "apply");
    FbHelper::LogActionEvent("wallpaper_preview");
    FbHelper::LogWallpaperChangeEvent("Aquarium");
    FbHelper::LogStartupIntLoadTimeEvent(4);
    FbHelper::LogRemindApplyWallpaperShowEvent();
    FbHelper::LogRemindApplyWallpaperClickOkEvent();
}

// Picks out the app events from whatever else the SDK recorded. The pointers refer to the SDK's
// own records, so each test gathers them after its last send and reads them before sending more.
std::vector<const platform::EventRecord*> AppEvents() {
    std::vector<const platform::EventRecord*> out;
    for (const auto& r : DesktopSocialSdk::Get().Events().Records())
        if (r.Call == "LogAppEvent") out.push_back(&r);
    return out;
}

}  // namespace

// The delay of 1 second against 0.5 seconds stepped puts the second batch in the middle of
// initialising. Besides the empty record list, the log must hold no complaint about early sending.
TEST(FbHelper, NothingIsSentBeforeTheSocialSdkIsInitialised) {
    TestEngine t;
    ServiceStandIns s(nlohmann::json{{"social", {{"initDelaySeconds", 1.0}}}});
    SendAll();
    DesktopSocialSdk::Get().Init();
    t.Seconds(0.5);
    SendAll();  // initialising, not yet initialised
    EXPECT_TRUE(AppEvents().empty());
    EXPECT_FALSE(t.Log().Contains("sent before initialisation"));
}

TEST(FbHelper, EventsWithTheirParameterMapsInOrder) {
    TestEngine t;
    ServiceStandIns s(nlohmann::json{{"social", {{"initDelaySeconds", 0}}}});
    DesktopSocialSdk::Get().Init();
    // With a delay of 0 two frames are enough to finish initialising; the frame number 2 checked
    // on disk at the end comes from here.
    t.Frames(2);
    ASSERT_TRUE(DesktopSocialSdk::Get().IsInitialized());
    SendAll();

    struct Expected {
        const char* name;
        Items parameters;
    };
    // One row for each call in SendAll, in call order. The click row lists button before screen
    // although the call passes the screen first, and the load time is typed as int32_t.
    const Expected expected[] = {
        {"screen_view", {{"name", std::string("wallpapers")}}},
        {"screen_view", {{"name", std::string("detail")}, {"content", std::string("Aquarium")}}},
        {"click", {{"button", std::string("apply")}, {"screen", std::string("detail")}}},
        {"action", {{"name", std::string("wallpaper_preview")}}},
        {"wallpaper_changed", {{"name", std::string("Aquarium")}}},
        {"int_startup_load_time", {{"time", int32_t{4}}}},
        {"remind_apply_wp_dlg_show", {}},
        {"remind_apply_wp_dlg_apply", {}},
    };
    auto events = AppEvents();
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(events[i]->Name, expected[i].name);
        // Items are compared as a sequence of pairs, so the order of parameters counts as well as
        // their names and values.
        EXPECT_EQ(events[i]->Parameters.Items(), expected[i].parameters);
        EXPECT_FALSE(events[i]->ValueToSum.has_value());
    }

    // The lines on disk: no "content" at all for the loading screen view, "time" a JSON integer.
    std::ifstream file(DesktopSocialSdk::Get().Events().Path());
    std::vector<nlohmann::json> lines;
    // The event file holds one JSON object on each line, so every line is parsed by itself.
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    std::vector<nlohmann::json> appEvents;
    for (const auto& l : lines)
        if (l["call"] == "LogAppEvent") appEvents.push_back(l);
    // Stops before the fixed indexes below if the file holds a different number of app events than
    // the table.
    ASSERT_EQ(appEvents.size(), std::size(expected));
    EXPECT_FALSE(appEvents[0]["parameters"].contains("content"));
    EXPECT_TRUE(appEvents[5]["parameters"]["time"].is_number_integer());
    EXPECT_EQ(appEvents[5]["parameters"]["time"], 4);
    EXPECT_TRUE(appEvents[2]["parameters"]["button"].is_string());
    EXPECT_EQ(appEvents[2]["parameters"].begin().key(), "button");  // in the order they were put
    // An event without a value to sum keeps the key on disk and writes null, unlike the absent
    // "content", which has no key.
    EXPECT_TRUE(appEvents[0]["valueToSum"].is_null());
    EXPECT_EQ(appEvents[0]["time"], "2026-12-21T09:00:00");
    EXPECT_EQ(appEvents[0]["frame"], 2);
}

// Content that was left out and content that is empty are different inputs: the first drops the
// parameter, the second sends it with an empty string.
TEST(FbHelper, AnEmptyContentIsStillSent) {
    TestEngine t;
    ServiceStandIns s(nlohmann::json{{"social", {{"initDelaySeconds", 0}}}});
    DesktopSocialSdk::Get().Init();
    t.Frames(1);
    FbHelper::LogScreenViewEvent("detail", std::string());
    auto events = AppEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Parameters.Items(), (Items{{"name", std::string("detail")}, {"content", std::string()}}));
}
