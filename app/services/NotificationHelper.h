#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "app/services/NotificationItem.h"
#include "platform/notifications/NotificationContent.h"
#include "platform/notifications/PendingNotification.h"

namespace app {

// Schedules the app's local notifications through the helper's notification service: the weekly
// daily notifications, when the app owns them ("notifications_daily_system" is "local"), and the
// two remind-to-apply notifications until a wallpaper has been applied.
//
// A plain object without state of its own: the work after a pending list comes back runs on a
// copy of it, so a helper may be dropped while its request is still out. Main thread only.
class NotificationHelper {
public:
    using Duration = std::chrono::milliseconds;
    using PendingList = std::vector<platform::PendingNotification>;

    static constexpr const char* CATEGORY_DAILY = "notification.category.daily";
    static constexpr const char* CATEGORY_REMINDER = "notification.category.reminder";
    static constexpr const char* USER_INFO_TAG = "tag";

    static constexpr const char* REMIND_APPLY_1_TAG = "remindapply1";
    static constexpr const char* REMIND_APPLY_1_TITLE = "👍 Wallpaper ready 👍";
    static constexpr const char* REMIND_APPLY_1_BODY = "Apply now";
    static constexpr Duration REMIND_APPLY_1_DELAY = std::chrono::minutes(10);
    static constexpr const char* REMIND_APPLY_2_TAG = "remindapply2";
    static constexpr const char* REMIND_APPLY_2_TITLE = "Don't miss this amazing wallpaper 🔥";
    static constexpr const char* REMIND_APPLY_2_BODY = "Touch to apply";
    static constexpr Duration REMIND_APPLY_2_DELAY = std::chrono::hours(1) + std::chrono::minutes(10);

    static constexpr Duration DAILY_REPEAT_INTERVAL = std::chrono::hours(24 * 7);

    // Initialises the notification service unless it already is.
    void Initialize();
    // The pass at start-up: daily notifications set up or removed, reminders scheduled.
    void ScheduleNotifications();
    // Cancels the pending reminders (Android with the service initialised only).
    void RemovePendingRemindApplyNotifications();

    bool IsDailyNotificationsEnabled() const;
    bool IsRemindApplyNotificationsEnabled() const;

    int CountPendingDailyNotifications(const PendingList& pendingRequests) const;
    int CountPendingRemindApplyNotifications(const PendingList& pendingRequests) const;
    void RemoveDailyNotifications(const PendingList& pendingRequests);
    void RemoveRemindApplyNotifications(const PendingList& pendingRequests);

    void ScheduleDailyNotificationsAndroid();
    void ScheduleDailyNotification(const NotificationItem& notificationItem);
    platform::NotificationContent PrepareDailyNotificationContent(const NotificationItem& notificationItem) const;
    // Time from now (local wall clock) until the entry's next day and hour; zero when that is now.
    Duration ComputeNextNotificationDelay(const NotificationItem& notificationItem) const;
    void ScheduleRemindApplyNotificationsAndroid();
    // Off Android: nothing is scheduled; the next time of every entry is written to the log.
    void ScheduleNotificationsDesktop();

    static const char* DayName(engine::DayOfWeek day);

private:
    // The part of the pass that runs once the pending list is back.
    void OnPendingNotifications(const PendingList& pendingRequests);
    int CountCategory(const PendingList& pendingRequests, const std::string& category) const;
    void RemoveCategory(const PendingList& pendingRequests, const std::string& category);
    void ScheduleRemindApply(const char* tag, const char* title, const char* body, Duration delay);
};

}  // namespace app
