#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "platform/notifications/LocalNotification.h"
#include "platform/notifications/NotificationContent.h"
#include "platform/notifications/PendingNotification.h"

namespace platform {

// The local-notifications side of the ads and notifications helper: schedules notifications on
// the device, lists the pending ones, cancels them by id, and reports notifications that were
// delivered while the app runs or opened by the person.
//
// Main thread only. Results that the device reports later (the pending list, delivered and opened
// notifications) arrive on a later frame through the engine's main-thread dispatcher.
class LocalNotifications {
public:
    using Duration = std::chrono::milliseconds;
    using PendingCallback = std::function<void(const std::vector<PendingNotification>&)>;

    // The service of the installed platform services (PlatformServices).
    static LocalNotifications& Instance();

    virtual ~LocalNotifications() = default;

    virtual bool IsInitialized() const = 0;
    // Asks the device for the right to show notifications and sets up the categories.
    virtual void Initialize() = 0;

    // Schedules content to come due after delay (a negative delay means now), then again every
    // repeatInterval when one is given. Returns the id the service gave it, or 0 when it refused.
    virtual int Schedule(const NotificationContent& content, Duration delay,
                         std::optional<Duration> repeatInterval = std::nullopt) = 0;
    // Hands the notifications pending at that moment to callback on a later frame.
    virtual void GetPendingNotifications(PendingCallback callback) = 0;
    // Cancels a pending notification; an unknown id changes nothing.
    virtual void Cancel(int id) = 0;

    // Raised for a notification delivered while the app runs (Opened false) and for one the
    // person opened (Opened true).
    virtual engine::Event<const LocalNotification&>& NotificationOpened() = 0;
};

}  // namespace platform
