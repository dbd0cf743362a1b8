// The click limit: the click maximum, the wait after the last click (with the clock set back),
// the timestamp's epoch, persistence and the hide notice.
#include <gtest/gtest.h>

#include <string>

#include "app/ads/Session.h"
#include "app/core/StorageHelper.h"
#include "engine/core/Clock.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/app/ads/AdsFixture.h"

using app::HideAdsEvent;
using app::Session;
using engine::DateTime;

namespace {

// Checks when ads are hidden and when listeners hear of it, by setting remote limits, sending
// clicks and reading back the session's answers. Session keeps its state in static members, so
// cases begin again with an engine restart or overwrite the stored click time and restore it. Time
// rules are tested by moving the engine clock, frozen where a millisecond matters.
class SessionTest : public testing_ads::AdsFixture {};

// Ignores the sender and the event; only the number of calls counts.
struct HideProbe {
    int notices = 0;
    void OnHide(const void*, const HideAdsEvent&) { ++notices; }
};

}  // namespace

TEST_F(SessionTest, TimestampCountsLocalMillisecondsFromYearOne) {
    EXPECT_EQ(Session::Timestamp(DateTime::FromParts(2024, 1, 1, 0, 0, 0)), 63839664000000);
    // There are 719,162 days from the start of year one to 1970, and 719,162 x 86,400,000 ms gives
    // this value.
    EXPECT_EQ(Session::Timestamp(DateTime::FromParts(1970, 1, 1, 0, 0, 0)), 62135596800000);
    EXPECT_EQ(Session::Timestamp(DateTime::FromParts(2024, 1, 1, 0, 0, 1)) - 63839664000000, 1000);
}

TEST_F(SessionTest, ClickMaximumHidesAdsAndTheClickThatReachesItSendsTheNotice) {
    struct Case {
        const char* name;
        int32_t maxClicks;
        int clicks;
        bool hiddenBefore;  // before any click
        bool hiddenAfter;
        int notices;
    };
    // Notices are sent by clicks, so a maximum of 0 or less hides ads without any. With a maximum
    // of three and five clicks, the third, fourth and fifth each notify, which makes three.
    const Case cases[] = {
        {"max 0 hides from the start", 0, 0, true, true, 0},
        {"a negative max hides from the start", -2, 0, true, true, 0},
        {"two clicks of three", 3, 2, false, false, 0},
        {"the third click of three", 3, 3, false, true, 1},
        {"every click after the third notifies again", 3, 5, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.Restart();  // a new run: no clicks, no listeners
        // Set after the restart, so the new run works with this case's limit.
        SetConfig({{app::Constants::RC_SESSION_MAX_AD_CLICKS, c.maxClicks}});
        HideProbe probe;
        Session::RegisterHideAdsListener(&probe, &HideProbe::OnHide);
        EXPECT_EQ(Session::AdsHidden(), c.hiddenBefore);
        for (int i = 0; i < c.clicks; ++i) Session::IncrementAdClicks();
        EXPECT_EQ(Session::AdsHidden(), c.hiddenAfter);
        EXPECT_EQ(probe.notices, c.notices);
        EXPECT_EQ(Session::AdClickCount(), c.clicks);
    }
}

TEST_F(SessionTest, WaitRuleCountsWholeSecondsSinceTheLastClick) {
    const DateTime click = DateTime::FromParts(2026, 12, 21, 9, 0, 0);
    struct Case {
        const char* name;
        int32_t minSeconds;
        // Zero stands for no click, as the last case shows.
        int64_t lastClick;   // stored timestamp
        DateTime now;
        bool hidden;
    };
    const int64_t at = Session::Timestamp(click);
    // The wait compares whole seconds: 59,999 ms counts as 59, which is below 60 and hides, while
    // 60 does not. A clock set back an hour gives -3600, also below 60, so ads stay hidden.
    const Case cases[] = {
        {"59.999 s after is 59 whole seconds", 60, at, DateTime::FromUnixMilliseconds(click.UnixMilliseconds() + 59999), true},
        {"60.000 s after shows again", 60, at, click.AddSeconds(60), false},
        {"the clock set back before the click", 60, at, click.AddSeconds(-3600), true},
        {"set back: hidden until the stored time plus the wait", 60, at, click.AddSeconds(59), true},
        {"a wait of 0 is off", 0, at, click, false},
        {"a negative wait is off", -5, at, click, false},
        {"no click known", 60, 0, click, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetConfig({{app::Constants::RC_SESSION_MIN_AD_CLICK_TIME, c.minSeconds}});
        // Saved first and then restored, because the session takes the time over from storage only
        // when asked.
        app::StorageHelper::SaveLastAdClickTimestamp(c.lastClick);
        Session::RestoreLastAdClickTime();
        engine::Clock::Set(c.now);
        // Without the freeze, one more millisecond would turn 59.999 s into 60 and flip the first
        // case.
        engine::Clock::Freeze(true);
        EXPECT_EQ(Session::AdsHidden(), c.hidden);
        engine::Clock::Freeze(false);
    }
}

TEST_F(SessionTest, WithTheWaitOnEveryClickHidesAndNotifies) {
    SetConfig({{app::Constants::RC_SESSION_MIN_AD_CLICK_TIME, int32_t{30}}});
    HideProbe probe;
    Session::RegisterHideAdsListener(&probe, &HideProbe::OnHide);
    Session::IncrementAdClicks();
    EXPECT_TRUE(Session::AdsHidden());
    EXPECT_EQ(probe.notices, 1);
    // Just past the wait of 30, so that 30 whole seconds have gone by since the click.
    t.Seconds(30.1);
    EXPECT_FALSE(Session::AdsHidden()) << "the wait ends by itself";
    EXPECT_EQ(probe.notices, 1) << "no notice when it ends";
}

TEST_F(SessionTest, AClickWithNoViewsCountsLogsAndPersists) {
    engine::Clock::Set(DateTime::FromParts(2024, 1, 1, 0, 0, 0));
    // Keeps the time still, so the second click stores exactly the value expected below.
    engine::Clock::Freeze(true);
    Session::IncrementAdClicks();
    Session::IncrementAdClicks();
    engine::Clock::Freeze(false);
    EXPECT_EQ(Session::AdClickCount(), 2);
    EXPECT_EQ(CountLog("Session > increment clicks: 1"), 1);
    EXPECT_EQ(CountLog("Session > increment clicks: 2"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(app::StorageHelper::PREF_LAST_AD_CLICK_TIMESTAMP, ""), "63839664000000");

    // The next run: the count starts again, the last click carries over.
    t.Restart();
    // The restart cleared the session's memory, so this value can only come from the saved
    // preference.
    Session::RestoreLastAdClickTime();
    EXPECT_EQ(Session::AdClickCount(), 0);
    EXPECT_EQ(Session::AdLastClickTimestamp(), 63839664000000);
}

TEST_F(SessionTest, AnUnparsableStoredTimeReadsAsNoClick) {
    // The text must parse as a whole: "12a" is not 12 and "1.5" is not 1. The long number does not
    // fit in 64 bits.
    for (const char* stored : {"", "12a", "9999999999999999999999", "1.5"}) {
        SCOPED_TRACE(stored);
        engine::PlayerPrefs::SetString(app::StorageHelper::PREF_LAST_AD_CLICK_TIMESTAMP, stored);
        Session::RestoreLastAdClickTime();
        EXPECT_EQ(Session::AdLastClickTimestamp(), 0);
    }
}

TEST_F(SessionTest, AHandlerRegisteredTwiceIsCalledOncePerNotice) {
    SetConfig({{app::Constants::RC_SESSION_MAX_AD_CLICKS, int32_t{1}}});
    HideProbe a, b;
    Session::RegisterHideAdsListener(&a, &HideProbe::OnHide);
    Session::RegisterHideAdsListener(&b, &HideProbe::OnHide);
    // The same object and handler again. The second probe shares the handler but is another
    // object, so it still counts as a listener of its own.
    Session::RegisterHideAdsListener(&a, &HideProbe::OnHide);
    EXPECT_EQ(Session::HideAdsListenerCount(), 2u);
    Session::IncrementAdClicks();
    EXPECT_EQ(a.notices, 1);
    EXPECT_EQ(b.notices, 1);
}
