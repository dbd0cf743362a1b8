#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/notifications/LocalNotifications.h"

namespace platform {

// The desktop stand-in for the device's local notifications.
//
// Pending notifications live in "notifications.json" in the data folder (replaced atomically on
// every change), so they outlast the run, as on a device. They come due by the wall clock
// (engine::Clock): one that came due while the app was not running is found in the tray at the
// next start, without a foreground delivery; one that comes due while the app runs is delivered
// in the foreground (NotificationOpened with Opened false) on the next frame. A repeating one is
// pending again one interval after it came due (several intervals at once when the app was away).
// The tray (delivered, not yet opened) is kept in the same file; showing a notification again
// replaces its earlier tray entry. Everything the app asks of the service is also recorded as
// JSON lines in "notifications.jsonl" and in Records().
//
// Settings ("notifications" section): "denyPermission" (bool, false): Initialize leaves the
// service uninitialised; "pendingListFrames" (int, 1): frames until a pending list comes back.
class DesktopLocalNotifications : public LocalNotifications {
public:
    static constexpr const char* FILE_NAME = "notifications.json";
    static constexpr const char* RECORDS_FILE_NAME = "notifications.jsonl";

    DesktopLocalNotifications(std::string dataFolder, const nlohmann::json& settings);
    ~DesktopLocalNotifications() override;
    DesktopLocalNotifications(const DesktopLocalNotifications&) = delete;
    DesktopLocalNotifications& operator=(const DesktopLocalNotifications&) = delete;

    // The service of this run as its desktop stand-in (for the host, scenarios and tests).
    static DesktopLocalNotifications& Current();

    bool IsInitialized() const override { return initialized; }
    void Initialize() override;
    int Schedule(const NotificationContent& content, Duration delay,
                 std::optional<Duration> repeatInterval = std::nullopt) override;
    void GetPendingNotifications(PendingCallback callback) override;
    void Cancel(int id) override;
    engine::Event<const LocalNotification&>& NotificationOpened() override { return opened; }

    // What the person and the device do; call these between frames. Each raises NotificationOpened
    // at once and returns false when there is no such notification.
    // The pending notification comes due now, while the app is in the foreground.
    bool Deliver(int id);
    // The person opens the notification: from the tray, or a pending one that is shown right now.
    bool Open(int id);
    // The id of the pending notification whose user information has this "tag", or 0.
    int FindPendingByTag(const std::string& tag) const;
    // The same among the delivered ones in the tray, or 0.
    int FindDeliveredByTag(const std::string& tag) const;

    // Comes-due check against the wall clock; the per-frame ticker calls it.
    void CheckDue();

    const std::vector<PendingNotification>& Pending() const { return pending; }
    const std::vector<PendingNotification>& Delivered() const { return delivered; }
    const std::vector<nlohmann::json>& Records() const { return records; }

    // Reading the file without touching it (the command line): the pending notifications as stored,
    // or nothing with problem set when the file is damaged. A missing file is an empty list.
    static std::optional<std::vector<PendingNotification>> ReadPendingFile(const std::string& dataFolder,
                                                                           std::string* problem = nullptr);
    // What of pending is still pending at now: repeating ones moved on to their next time after
    // now, one-off ones that are due dropped.
    static std::vector<PendingNotification> PendingAt(const std::vector<PendingNotification>& pending,
                                                      const engine::DateTime& now);

private:
    static engine::DateTime NextAfter(const engine::DateTime& fire, Duration interval, const engine::DateTime& now);

    void Load();
    void Save();
    void Record(nlohmann::json record);
    void ShowInTray(const PendingNotification& n);
    // Shows the pending notification at index in the tray and takes it off the pending list, or
    // moves a repeating one on to its next time after now. Returns whether it left the list.
    bool ComeDue(size_t index, const engine::DateTime& now);
    void UpdateEarliest();
    // The next unused id, or the lowest free one once the ids ran out; 0 when none is left.
    int AllocateId();
    void Raise(const PendingNotification& n, bool openedByPerson);

    std::string dataFolder;
    std::string filePath;
    bool denyPermission = false;
    int pendingListFrames = 1;
    bool initialized = false;
    int nextId = 1;
    std::vector<PendingNotification> pending;
    std::vector<PendingNotification> delivered;
    std::optional<engine::DateTime> earliest;
    std::vector<nlohmann::json> records;
    engine::Event<const LocalNotification&> opened;
    // Work handed to the dispatcher checks this, so nothing runs on a service that was dropped.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace platform
