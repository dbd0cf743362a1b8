#pragma once
#include <cstdint>

#include "app/ads/HideAdsEvent.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

namespace app {

// The ad-click guard of the catalog app: counts native-ad clicks in this run, remembers the time
// of the last click across runs, and answers whether ads are hidden now ("s_max_ad_clicks" clicks
// per run, or fewer than "s_min_ad_click_time" seconds since the last click). The click that makes
// ads hidden, and every later click while they stay hidden, tells every registered native view.
// A static facade over the running engine's session (a run of the app is one engine); main thread
// only.
class Session {
public:
    Session() = delete;

    // Handlers get the sender (always none) and the notice.
    using HideAdsListeners = engine::Event<const void*, const HideAdsEvent&>;

    static int32_t AdClickCount() { return S().adClickCount; }
    static int64_t AdLastClickTimestamp() { return S().adLastClickTimestamp; }

    static void ResetAdClickCount() { S().adClickCount = 0; }
    static void RestoreLastAdClickTime();
    static void IncrementAdClicks();
    static bool AdsHidden();

    // Registers a handler once: an earlier registration of the same handler is removed first.
    template <class C>
    static void RegisterHideAdsListener(C* owner, void (C::*handler)(const void*, const HideAdsEvent&)) {
        S().adHideListeners.Remove(owner, handler);
        S().adHideListeners.Add(owner, handler);
    }
    // A view that is destroyed drops its registration, so that a notice never reaches it.
    template <class C>
    static void DropHideAdsListener(C* owner, void (C::*handler)(const void*, const HideAdsEvent&)) {
        S().adHideListeners.Remove(owner, handler);
    }
    static size_t HideAdsListenerCount() { return S().adHideListeners.Count(); }

    // The local date and time as milliseconds since 0001-01-01 00:00 (100-ns ticks / 10000).
    static int64_t Timestamp(const engine::DateTime& localTime);
    static int64_t NowTimestamp();

private:
    struct State {
        int32_t adClickCount = 0;
        int64_t adLastClickTimestamp = 0;
        HideAdsListeners adHideListeners;
    };
    static State& S();

    static bool MaxAdClicksReached();
    static bool WaitBeforeNextAdClick();
    static void NotifyHideNativeAds();
};

}  // namespace app
