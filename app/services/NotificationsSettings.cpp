/*
 * Supplies the weekly texts as plain data, so a change of wording, day or hour is made here and
 * not in the scheduling code. Titles repeat within the week, for example on Monday and Thursday
 * mornings, so the tag is the field that tells one entry from another.
 */
#include "app/services/NotificationsSettings.h"

namespace app {

using engine::DayOfWeek;

// Later calls return a reference to the same vector, so it can be held without copying. C++ runs
// the initialiser once, even if two threads make the first call together.
const std::vector<NotificationItem>& NotificationsSettings::DailyNotifications() {
    // Values are matched to NotificationItem's fields by position: day, hour, title, message, tag.
    // The last three are all strings, so swapping them would still compile. Keep each tag unique.
    static const std::vector<NotificationItem> dailyNotifications = {
        {DayOfWeek::Monday, FIRST_NOTIFICATION_HOUR, "👀 Check out this 🌈 Rainbow wallpaper", NOTIFICATION_MESSAGE, "monday1"},
        {DayOfWeek::Monday, SECOND_NOTIFICATION_HOUR, "Your wallpaper has +1 👍 LIKE 👍", NOTIFICATION_MESSAGE, "monday2"},
        {DayOfWeek::Tuesday, FIRST_NOTIFICATION_HOUR, "👀 Check out this ✨Space wallpaper", NOTIFICATION_MESSAGE, "tuesday1"},
        {DayOfWeek::Tuesday, SECOND_NOTIFICATION_HOUR, "🔥 Trending Wallpaper for you 🔥", NOTIFICATION_MESSAGE, "tuesday2"},
        {DayOfWeek::Wednesday, FIRST_NOTIFICATION_HOUR, "I love this 🌎Earth🌎 wallpaper, don't you?", NOTIFICATION_MESSAGE, "wednesday1"},
        {DayOfWeek::Wednesday, SECOND_NOTIFICATION_HOUR, "Your wallpaper has +1 😮 WOW 😮", NOTIFICATION_MESSAGE, "wednesday2"},
        {DayOfWeek::Thursday, FIRST_NOTIFICATION_HOUR, "👀 Check out this 🌈 Rainbow wallpaper", NOTIFICATION_MESSAGE, "thursday1"},
        {DayOfWeek::Thursday, SECOND_NOTIFICATION_HOUR, "Your wallpaper has +1 👍 LIKE 👍", NOTIFICATION_MESSAGE, "thursday2"},
        {DayOfWeek::Friday, FIRST_NOTIFICATION_HOUR, "👀 Check out this ✨Space wallpaper", NOTIFICATION_MESSAGE, "friday1"},
        {DayOfWeek::Friday, SECOND_NOTIFICATION_HOUR, "🔥 Trending Wallpaper for you 🔥", NOTIFICATION_MESSAGE, "friday2"},
        {DayOfWeek::Saturday, FIRST_NOTIFICATION_HOUR, "I love this 🌎Earth🌎 wallpaper, don't you?", NOTIFICATION_MESSAGE, "saturday1"},
        {DayOfWeek::Saturday, SECOND_NOTIFICATION_HOUR, "Your wallpaper has +1 😮 WOW 😮", NOTIFICATION_MESSAGE, "saturday2"},
        {DayOfWeek::Sunday, FIRST_NOTIFICATION_HOUR, "For 🌴Holiday🌴 lovers only", NOTIFICATION_MESSAGE, "sunday1"},
        {DayOfWeek::Sunday, SECOND_NOTIFICATION_HOUR, "🎉 Time for a wallpaper change 🎉", NOTIFICATION_MESSAGE, "sunday2"},
    };
    return dailyNotifications;
}

}  // namespace app
