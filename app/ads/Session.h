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
// Static; main thread only.
class Session {
public:
    Session() = delete;

    // Handlers get the sender (always none) and the notice.
    using HideAdsListeners = engine::Event<const void*, const HideAdsEvent&>;

    static int32_t AdClickCount() { return adClickCount; }
    static int64_t AdLastClickTimestamp() { return adLastClickTimestamp; }

    static void ResetAdClickCount() { adClickCount = 0; }
    static void RestoreLastAdClickTime();
    static void IncrementAdClicks();
    static bool AdsHidden();

    // Registers a handler once: an earlier registration of the same handler is removed first.
    template <class C>
    static void RegisterHideAdsListener(C* owner, void (C::*handler)(const void*, const HideAdsEvent&)) {
        adHideListeners.Remove(owner, handler);
        adHideListeners.Add(owner, handler);
    }
    // A view that is destroyed drops its registration, so that a notice never reaches it.
    template <class C>
    static void DropHideAdsListener(C* owner, void (C::*handler)(const void*, const HideAdsEvent&)) {
        adHideListeners.Remove(owner, handler);
    }
    static size_t HideAdsListenerCount() { return adHideListeners.Count(); }

    // The local date and time as milliseconds since 0001-01-01 00:00 (100-ns ticks / 10000).
    static int64_t Timestamp(const engine::DateTime& localTime);
    static int64_t NowTimestamp();

    // Back to process start: no clicks, no last click, no listeners (tests, a new run in one process).
    static void Reset();

private:
    static bool MaxAdClicksReached();
    static bool WaitBeforeNextAdClick();
    static void NotifyHideNativeAds();

    static inline int32_t adClickCount = 0;
    static inline int64_t adLastClickTimestamp = 0;
    static inline HideAdsListeners adHideListeners;
};

}  // namespace app
