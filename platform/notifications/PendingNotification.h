#pragma once
#include <chrono>
#include <optional>

#include "engine/core/DateTime.h"
#include "platform/notifications/NotificationContent.h"

namespace platform {

// A scheduled notification that has not come due yet, as the notification service reports it.
struct PendingNotification {
    int Id = 0;
    NotificationContent Content;
    engine::DateTime FireTime;  // local wall-clock time at which it comes due next
    std::optional<std::chrono::milliseconds> RepeatInterval;  // none: shown once
};

}  // namespace platform
