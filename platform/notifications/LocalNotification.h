#pragma once
#include "platform/notifications/NotificationContent.h"

namespace platform {

// A notification handed back to the app: delivered while the app runs in the foreground
// (Opened false), or opened by the person (Opened true). Content.Category and Content.UserInfo
// are what the app scheduled.
struct LocalNotification {
    int Id = 0;
    NotificationContent Content;
    bool Opened = false;
};

}  // namespace platform
