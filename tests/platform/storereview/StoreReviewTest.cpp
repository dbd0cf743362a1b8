/*
 * Drives the store review helper under a clock frozen at 4 March 2024, 09:00, and moves the date
 * by hand to check when a request is allowed. The tests ask through the StoreReview singleton,
 * while the desktop implementation's list of requests shows how many went through. State is kept
 * in files in a temporary data folder, so restarting the services there plays the part of a new
 * run of the app.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "platform/storereview/DesktopStoreReview.h"
#include "platform/ServiceSettings.h"
#include "platform/storereview/StoreReview.h"
#include "tests/app/core/TempDataFolder.h"

using engine::Clock;
using engine::DateTime;
using platform::StoreReview;

namespace {

class StoreReviewTest : public ::testing::Test {
protected:
    testing_app::TempDataFolder data;
    engine::CaptureLogSink log;

    StoreReviewTest() {
        Clock::Set(DateTime::FromParts(2024, 3, 4, 9, 0, 0));
        Clock::Freeze(true);
    }
    ~StoreReviewTest() override {
        Clock::Freeze(false);
        Clock::UseSystemTime();
    }
    void At(int month, int day) { Clock::Set(DateTime::FromParts(2024, month, day, 9, 0, 0)); }
    // The cast is unchecked, so it holds only while Instance() returns the desktop implementation.
    platform::DesktopStoreReview& Desktop() { return static_cast<platform::DesktopStoreReview&>(StoreReview::Instance()); }
};

}  // namespace

TEST_F(StoreReviewTest, AtMostOneRequestPerThirtyDaysByDefault) {
    StoreReview& review = StoreReview::Instance();
    EXPECT_TRUE(review.CanRequestReview());
    review.RequestReview();
    EXPECT_EQ(Desktop().Requests().size(), 1u);
    EXPECT_FALSE(review.CanRequestReview());
    review.RequestReview();
    EXPECT_EQ(Desktop().Requests().size(), 1u);
    EXPECT_TRUE(log.Contains("Store review not requested: the last request was less than 30 days ago"));

    // March has 27 days left after the 4th, so 2 April is day 29 and 3 April day 30. Exactly 30
    // days is enough.
    At(4, 2);  // 29 days later
    EXPECT_FALSE(review.CanRequestReview());
    At(4, 3);  // 30 days later
    EXPECT_TRUE(review.CanRequestReview());
}

TEST_F(StoreReviewTest, TheStatePersistsAcrossRunsAndRequestsAreRecorded) {
    StoreReview::Instance().RequestReview();
    data.RestartServices();
    At(3, 20);
    EXPECT_FALSE(StoreReview::Instance().CanRequestReview());

    std::string lines = engine::FileUtil::Read(data.File("review.jsonl")).value_or("");
    // The file holds one JSON object per line. Without a newline, find gives npos and the whole
    // text is parsed; an empty file makes parse throw and fails the test.
    auto first = nlohmann::json::parse(lines.substr(0, lines.find('\n')));
    EXPECT_EQ(first["name"], "review_requested");
    EXPECT_EQ(first["time"], "2024-03-04T09:00:00");
    EXPECT_EQ(first["parameters"]["count"], 1);
}

TEST_F(StoreReviewTest, RulesComeFromTheReviewSettings) {
    struct Case {
        const char* what;
        nlohmann::json section;
        bool firstAllowed;
        bool secondAllowedNextDay;
    };
    const Case cases[] = {
        {"switched off", {{"enabled", false}}, false, false},
        {"one a day", {{"min_days_between_requests", 1}}, true, true},
        {"one in a lifetime", {{"min_days_between_requests", 0}, {"max_requests", 1}}, true, false},
        {"no limit", {{"min_days_between_requests", 0}, {"max_requests", 0}}, true, true},
        {"not in the first week", {{"min_days_since_first_use", 7}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before the restart, so that a request made in the previous case does not count
        // in this one.
        std::filesystem::remove(data.File("review.json"));
        At(3, 4);
        data.RestartServices();
        platform::ServiceSettings::Set({{"review", c.section}});
        StoreReview& review = StoreReview::Instance();
        EXPECT_EQ(review.CanRequestReview(), c.firstAllowed);
        review.RequestReview();
        At(3, 5);
        EXPECT_EQ(review.CanRequestReview(), c.secondAllowedNextDay);
    }
    // A week after first use the first rule is met.
    At(3, 11);
    // This relies on the last case of the table, whose settings and first use on 4 March still
    // hold: 4 + 7 = 11 March. A case added after it would change what is tested here.
    EXPECT_TRUE(StoreReview::Instance().CanRequestReview());
}

TEST_F(StoreReviewTest, AnUnreadableStateIsKeptAsideAndTheHelperStartsAfresh) {
    { std::ofstream(data.File("review.json")) << "{not json"; }
    // The temporary stream above closes at the end of its statement, so the bad text is on disk
    // before the helper is used.
    EXPECT_TRUE(StoreReview::Instance().CanRequestReview());
    EXPECT_TRUE(log.Contains("Store review state " + data.File("review.json") + " is unreadable"));
    EXPECT_TRUE(engine::FileUtil::Exists(data.File("review.json.corrupt")));
}
