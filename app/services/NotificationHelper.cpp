/*
 * Keeps the device's scheduled local notifications in line with the remote configuration. On
 * Android, ScheduleNotifications asks the service for the pending requests, and
 * OnPendingNotifications compares them with what should exist, then cancels or schedules. On other
 * platforms it only logs when each daily notification would be due. The helper remembers nothing
 * between calls: the pending list is its state, and the category stamped on each notification
 * tells the daily ones from the reminders. Initialize has to come first, since scheduling and
 * removing are skipped without the service.
 */
#include "app/services/NotificationHelper.h"

#include <string>

#include "app/core/StorageHelper.h"
#include "app/services/Constants.h"
#include "app/services/NotificationsSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "platform/notifications/DurationText.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace app {

using engine::DateTime;
using platform::LocalNotifications;

namespace {

LocalNotifications& Service() { return LocalNotifications::Instance(); }

bool IsAndroid() { return engine::Application::Platform() == engine::RuntimePlatform::Android; }

}  // namespace

void NotificationHelper::Initialize() {
    // Once the service is up, further calls do nothing.
    if (!Service().IsInitialized()) Service().Initialize();
}

void NotificationHelper::ScheduleNotifications() {
    if (!Service().IsInitialized()) {
        engine::Log::Info("Notifications - Skipping schedule. Not initialized!");
        return;
    }
    if (!IsAndroid()) {
        ScheduleNotificationsDesktop();
        return;
    }
    // The helper has no state, so the continuation works on its own copy.
    Service().GetPendingNotifications(
        [self = *this](const PendingList& pendingRequests) mutable { self.OnPendingNotifications(pendingRequests); });
}

void NotificationHelper::OnPendingNotifications(const PendingList& pendingRequests) {
    engine::Log::Info("Notifications - count " + std::to_string(pendingRequests.size()));
    // Counted once, before anything is cancelled or scheduled, and used for every daily decision
    // below.
    int dailyCount = CountPendingDailyNotifications(pendingRequests);
    if (IsDailyNotificationsEnabled()) {
        // A full set is left alone, so repeated calls do not create duplicates. Only the number is
        // compared: changed texts or hours with an unchanged count leave the pending notifications
        // as they are.
        if (dailyCount == static_cast<int>(NotificationsSettings::DailyNotifications().size())) {
            engine::Log::Info("Notifications - daily notifications already set up");
        } else {
            engine::Log::Info("Notifications - setting up daily notifications");
            // A partial set is not topped up but replaced: with 7 items configured and 5 pending,
            // the 5 are cancelled and all 7 scheduled.
            if (dailyCount > 0) {
                engine::Log::Info("Notifications - removing existing " + std::to_string(dailyCount) + " notifications");
                RemoveDailyNotifications(pendingRequests);
            }
            ScheduleDailyNotificationsAndroid();
        }
    } else if (dailyCount > 0) {
        // The daily system is not "local" here, so daily notifications left from an earlier local
        // setting are cancelled; otherwise they would go on repeating.
        engine::Log::Info("Notifications - Firebase handles notifications. Removing existing " +
                          std::to_string(dailyCount) + " notifications.");
        RemoveDailyNotifications(pendingRequests);
    }

    // Independent of the daily branch. One pending reminder is enough to block both from being
    // scheduled again; once none is left and still no wallpaper was applied, a later call
    // schedules the pair anew.
    if (IsRemindApplyNotificationsEnabled() && StorageHelper::IsWallpaperNeverApplied() &&
        CountPendingRemindApplyNotifications(pendingRequests) == 0)
        ScheduleRemindApplyNotificationsAndroid();
}

void NotificationHelper::RemovePendingRemindApplyNotifications() {
    // Reminders are scheduled only on Android, so elsewhere there are none to remove.
    if (!Service().IsInitialized() || !IsAndroid()) return;
    Service().GetPendingNotifications(
        [self = *this](const PendingList& pendingRequests) mutable { self.RemoveRemindApplyNotifications(pendingRequests); });
}

bool NotificationHelper::IsDailyNotificationsEnabled() const {
    // An exact comparison, so an empty or unknown text counts as not local.
    return platform::RemoteConfigClient::Instance().GetValue(Constants::RC_NOTIFICATIONS_DAILY_SYSTEM).StringValue() ==
           Constants::RC_NOTIFICATIONS_DAILY_SYSTEM_LOCAL;
}

bool NotificationHelper::IsRemindApplyNotificationsEnabled() const {
    return platform::RemoteConfigClient::Instance()
        .GetValue(Constants::RC_NOTIFICATIONS_REMIND_APPLY_ENABLED)
        .BooleanValue();
}

int NotificationHelper::CountPendingDailyNotifications(const PendingList& pendingRequests) const {
    return CountCategory(pendingRequests, CATEGORY_DAILY);
}

int NotificationHelper::CountPendingRemindApplyNotifications(const PendingList& pendingRequests) const {
    return CountCategory(pendingRequests, CATEGORY_REMINDER);
}

void NotificationHelper::RemoveDailyNotifications(const PendingList& pendingRequests) {
    RemoveCategory(pendingRequests, CATEGORY_DAILY);
}

void NotificationHelper::RemoveRemindApplyNotifications(const PendingList& pendingRequests) {
    RemoveCategory(pendingRequests, CATEGORY_REMINDER);
}

void NotificationHelper::ScheduleDailyNotificationsAndroid() {
    for (const NotificationItem& item : NotificationsSettings::DailyNotifications()) ScheduleDailyNotification(item);
}

void NotificationHelper::ScheduleDailyNotification(const NotificationItem& notificationItem) {
    // The computed delay leads to the first showing, and the interval repeats it from there.
    Service().Schedule(PrepareDailyNotificationContent(notificationItem), ComputeNextNotificationDelay(notificationItem),
                       DAILY_REPEAT_INTERVAL);
}

platform::NotificationContent NotificationHelper::PrepareDailyNotificationContent(
    const NotificationItem& notificationItem) const {
    platform::NotificationContent content;
    content.Title = notificationItem.title;
    content.Body = notificationItem.message;
    content.UserInfo[USER_INFO_TAG] = notificationItem.tag;
    // CountCategory and RemoveCategory find the notification again by this mark. If the constant's
    // text changed, notifications already pending under the old text would be neither counted nor
    // removed.
    content.Category = CATEGORY_DAILY;
    return content;
}

// Builds the item's full hour on today's date, moves it forward to the item's weekday, and returns
// the distance from now, which is never negative.
NotificationHelper::Duration NotificationHelper::ComputeNextNotificationDelay(
    const NotificationItem& notificationItem) const {
    DateTime now = engine::Clock::Now();
    int today = static_cast<int>(now.GetDayOfWeek());
    int day = static_cast<int>(notificationItem.dayOfWeek);
    DateTime candidate = DateTime::FromParts(now.Year(), now.Month(), now.Day(), notificationItem.hour, 0, 0);
    if (day == today) {
        // Today's hour has passed, so the item waits for next week: at 10:00 an item for 9:00
        // today is due in 6 days and 23 hours. At exactly the hour the delay is zero.
        if (candidate < now) candidate = candidate.AddDays(7);
    } else {
        // Adding 7 before the modulo keeps the dividend positive, as % would otherwise give a
        // negative result. From Wednesday to Monday that is (-2 + 7) % 7 = 5 days, to Friday (2 +
        // 7) % 7 = 2. The days differ here, so the result lies between 1 and 6.
        candidate = candidate.AddDays((day - today + 7) % 7);
    }
    return Duration(candidate.UnixMilliseconds() - now.UnixMilliseconds());
}

void NotificationHelper::ScheduleRemindApplyNotificationsAndroid() {
    // Both delays count from this call, not from one another.
    ScheduleRemindApply(REMIND_APPLY_1_TAG, REMIND_APPLY_1_TITLE, REMIND_APPLY_1_BODY, REMIND_APPLY_1_DELAY);
    ScheduleRemindApply(REMIND_APPLY_2_TAG, REMIND_APPLY_2_TITLE, REMIND_APPLY_2_BODY, REMIND_APPLY_2_DELAY);
}

// Schedules nothing; it logs the delays that Android would use, which lets the date arithmetic be
// checked on a desktop.
void NotificationHelper::ScheduleNotificationsDesktop() {
    DateTime now = engine::Clock::Now();
    engine::DayOfWeek today = now.GetDayOfWeek();
    engine::Log::Info("Notifications - today " + now.ToString());
    for (const NotificationItem& item : NotificationsSettings::DailyNotifications()) {
        std::string line = std::string("Notifications - currentDay ") + DayName(today) +
                           (item.dayOfWeek == today ? " == " : " < ") + DayName(item.dayOfWeek) + " next " +
                           platform::DurationText::Format(ComputeNextNotificationDelay(item));
        engine::Log::Info(line);
    }
}

const char* NotificationHelper::DayName(engine::DayOfWeek day) {
    switch (day) {
        case engine::DayOfWeek::Sunday: return "Sunday";
        case engine::DayOfWeek::Monday: return "Monday";
        case engine::DayOfWeek::Tuesday: return "Tuesday";
        case engine::DayOfWeek::Wednesday: return "Wednesday";
        case engine::DayOfWeek::Thursday: return "Thursday";
        case engine::DayOfWeek::Friday: return "Friday";
        case engine::DayOfWeek::Saturday: return "Saturday";
    }
    // Reached only by a value outside the seven named days, and gives the function a result in
    // that case too.
    return "Sunday";
}

int NotificationHelper::CountCategory(const PendingList& pendingRequests, const std::string& category) const {
    int count = 0;
    for (const auto& n : pendingRequests)
        if (n.Content.Category == category) ++count;
    return count;
}

void NotificationHelper::RemoveCategory(const PendingList& pendingRequests, const std::string& category) {
    // Cancels by the ids in the list it was given, so notifications scheduled after that list was
    // fetched are not touched.
    for (const auto& n : pendingRequests)
        if (n.Content.Category == category) Service().Cancel(n.Id);
}

void NotificationHelper::ScheduleRemindApply(const char* tag, const char* title, const char* body, Duration delay) {
    platform::NotificationContent content;
    content.Title = title;
    content.Body = body;
    content.UserInfo[USER_INFO_TAG] = std::string(tag);
    content.Category = CATEGORY_REMINDER;
    // No repeat interval is passed, unlike for the daily notifications.
    Service().Schedule(content, delay);
}

}  // namespace app
