/*
 * Decides whether ads are hidden from a click count and the time of the last click, each checked
 * against a limit read from remote config on every query. A click updates the shared state, tells
 * the listeners if ads are now hidden, and then stores its time. A new run counts the earlier
 * click only after RestoreLastAdClickTime has read it back.
 */
#include "app/ads/Session.h"

#include <string>

#include "app/core/StorageHelper.h"
#include "app/services/Constants.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace app {

namespace {
// Milliseconds from 0001-01-01 to 1970-01-01 on the proleptic Gregorian calendar.
constexpr int64_t MS_FROM_YEAR_ONE_TO_1970 = 62135596800000;

int64_t ReadLong(const char* key) { return platform::RemoteConfigClient::Instance().GetValue(key).LongValue(); }
}  // namespace

Session::State& Session::S() { return engine::EngineContext::Current().Part<State>(); }

int64_t Session::Timestamp(const engine::DateTime& localTime) {
    return localTime.UnixMilliseconds() + MS_FROM_YEAR_ONE_TO_1970;
}

int64_t Session::NowTimestamp() { return Timestamp(engine::Clock::Now()); }

void Session::RestoreLastAdClickTime() { S().adLastClickTimestamp = StorageHelper::ReadLastAdClickTimestamp(); }

bool Session::AdsHidden() { return MaxAdClicksReached() || WaitBeforeNextAdClick(); }

// With a limit of 3, the third click already hides ads.
bool Session::MaxAdClicksReached() { return S().adClickCount >= ReadLong(Constants::RC_SESSION_MAX_AD_CLICKS); }

bool Session::WaitBeforeNextAdClick() {
    int64_t minSeconds = ReadLong(Constants::RC_SESSION_MIN_AD_CLICK_TIME);
    const int64_t adLastClickTimestamp = S().adLastClickTimestamp;
    // Either value below 1 turns the wait off: no minimum is set, or no click is recorded.
    if (minSeconds < 1 || adLastClickTimestamp < 1) return false;
    // Truncation toward zero, as integer division does: a clock set back gives a negative count.
    int64_t elapsedSeconds = (NowTimestamp() - adLastClickTimestamp) / 1000;
    // With a minimum of 60, 59999 ms since the click gives 59 and still waits, while 60000 ms
    // gives 60 and ends the wait.
    return elapsedSeconds < minSeconds;
}

void Session::IncrementAdClicks() {
    State& s = S();
    ++s.adClickCount;
    // Stamped before the check below, which measures the wait from this click.
    s.adLastClickTimestamp = NowTimestamp();
    if (MaxAdClicksReached() || WaitBeforeNextAdClick()) NotifyHideNativeAds();
    engine::Log::Info("Session > increment clicks: " + std::to_string(s.adClickCount));
    StorageHelper::SaveLastAdClickTimestamp(s.adLastClickTimestamp);
}

void Session::NotifyHideNativeAds() {
    HideAdsListeners& listeners = S().adHideListeners;
    if (listeners.Count() == 0) return;
    listeners.Invoke(nullptr, HideAdsEvent{});
}

}  // namespace app
