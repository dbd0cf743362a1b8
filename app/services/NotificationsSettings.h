#pragma once
#include <cstdint>
#include <vector>

#include "app/services/NotificationItem.h"

namespace app {

// The table of daily notifications: two a day, every day of the week. Built on first use and
// kept for the life of the process.
class NotificationsSettings {
public:
    NotificationsSettings() = delete;

    static constexpr int32_t FIRST_NOTIFICATION_HOUR = 8;
    static constexpr int32_t SECOND_NOTIFICATION_HOUR = 20;
    static constexpr const char* NOTIFICATION_MESSAGE = "Pellar 3D";

    // Monday first, the morning entry before the evening one, Sunday last.
    static const std::vector<NotificationItem>& DailyNotifications();
};

}  // namespace app
