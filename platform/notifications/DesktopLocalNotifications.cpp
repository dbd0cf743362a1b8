/*
 * Schedules local notifications, keeps them in a file across runs and raises an event when one is
 * shown or opened. Schedule adds to the pending list; a ticker runs CheckDue, which uses ComeDue
 * to put due entries in the delivered list, the tray, and posts their events. Deliver and Open do
 * this at once for a single id. A change to either list must be followed by Save, and a change to
 * pending also by UpdateEarliest, because CheckDue does nothing until that cached time is reached.
 * Schedule refuses everything until Initialize has succeeded.
 */
#include "platform/notifications/DesktopLocalNotifications.h"

#include <limits>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/notifications/DurationText.h"
#include "platform/notifications/NotificationStore.h"

namespace platform {

using engine::DateTime;
using nlohmann::json;

namespace {

// Saturates inside the range the store's reader accepts, so a huge delay or repeat is still a time
// the next run can read.
DateTime Plus(const DateTime& t, LocalNotifications::Duration d) { return t.AddMilliseconds(d.count()); }

// Shared by the successive posts of one request, so the countdown and the callback survive from
// hop to hop.
struct PendingRequest {
    LocalNotifications::PendingCallback callback;
    int framesLeft = 1;
};

// Each hop waits for the dispatcher's next frame; the list is taken at the last one.
void PostPendingRequest(DesktopLocalNotifications* service, std::weak_ptr<int> token,
                        std::shared_ptr<PendingRequest> request) {
    engine::MainThreadDispatcher::Post([service, token, request] {
        // The token expires with the service. A request that outlasts it ends here without calling
        // back, before the raw pointer is used.
        if (token.expired()) return;
        // With framesLeft 2, the first run counts down to 1 and posts again; the second reaches 0
        // and takes the list.
        if (--request->framesLeft > 0) {
            PostPendingRequest(service, token, request);
            return;
        }
        // Moves out what is due by now, so the list does not offer it as still pending.
        service->CheckDue();
        std::vector<PendingNotification> list = service->Pending();
        request->callback(list);
    });
}

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(std::string folder, const json& settings)
    : dataFolder(std::move(folder)), filePath(engine::FileUtil::Join(dataFolder, FILE_NAME)) {
    // The type is checked first because get would throw on a mismatch; a setting of another type
    // leaves the default.
    if (auto it = settings.find("denyPermission"); it != settings.end() && it->is_boolean())
        denyPermission = it->get<bool>();
    if (auto it = settings.find("pendingListFrames"); it != settings.end() && it->is_number_integer())
        pendingListFrames = std::max(1, it->get<int>());
    // Must come before the ticker: Load puts what came due between runs in the tray quietly,
    // whereas CheckDue would raise an event for it.
    Load();
    engine::MainThreadDispatcher::AddTicker(this, [this] { CheckDue(); });
}

// The ticker captures this, so it must not outlive the service.
DesktopLocalNotifications::~DesktopLocalNotifications() { engine::MainThreadDispatcher::RemoveTicker(this); }

DesktopLocalNotifications& DesktopLocalNotifications::Current() {
    return DesktopPlatformServices::Current().DesktopNotifications();
}

void DesktopLocalNotifications::Initialize() {
    if (denyPermission) {
        engine::Log::Warning("Local notifications: permission denied on this device; the service stays uninitialised");
        Record({{"event", "initialize"}, {"granted", false}});
        return;
    }
    initialized = true;
    Record({{"event", "initialize"}, {"granted", true}});
}

// Returns the new id, or 0 when nothing was scheduled.
int DesktopLocalNotifications::Schedule(const NotificationContent& content, Duration delay,
                                        std::optional<Duration> repeatInterval) {
    if (!initialized) {
        engine::Log::Warning("Local notifications: \"" + content.Title +
                             "\" not scheduled; the service is not initialised");
        return 0;
    }
    // NextAfter divides by the interval, so zero would break it and a negative one would step
    // backwards.
    if (repeatInterval && repeatInterval->count() <= 0) {
        engine::Log::Error("Local notifications: \"" + content.Title + "\" not scheduled; its repeat interval " +
                           DurationText::Format(*repeatInterval) + " is not positive");
        return 0;
    }
    PendingNotification n;
    n.Content = content;
    // JSON holds no infinity or NaN: such a value would cost the whole entry at the next start.
    for (auto it = n.Content.UserInfo.begin(); it != n.Content.UserInfo.end();) {
        const double* d = std::get_if<double>(&it->second);
        if (d && !std::isfinite(*d)) {
            engine::Log::Warning("Local notifications: \"" + content.Title + "\" keeps no user info \"" + it->first +
                                 "\": " + std::to_string(*d) + " cannot be stored");
            // erase returns the following entry, which is why this branch does not advance the
            // iterator.
            it = n.Content.UserInfo.erase(it);
        } else {
            ++it;
        }
    }
    n.Id = AllocateId();
    if (n.Id == 0) {
        engine::Log::Error("Local notifications: \"" + content.Title + "\" not scheduled; every notification id is in use");
        return 0;
    }
    // A negative delay counts as none, so the entry is due at the next CheckDue.
    n.FireTime = Plus(engine::Clock::Now(), std::max(delay, Duration(0)));
    n.RepeatInterval = repeatInterval;
    pending.push_back(n);
    Save();
    UpdateEarliest();
    json record = NotificationStore::ToJson(n);
    record["event"] = "schedule";
    Record(std::move(record));
    return n.Id;
}

int DesktopLocalNotifications::AllocateId() {
    // The counter stops at INT32_MAX instead of overflowing. Save stores it, so the next run goes
    // on counting from there.
    if (nextId < INT32_MAX) return nextId++;
    // The ids ran out once: take the lowest one no pending or shown notification holds.
    std::set<int> used;
    for (const auto* list : {&pending, &delivered})
        for (const auto& n : *list) used.insert(n.Id);
    // The set is in ascending order, so the first gap wins: with 1, 2 and 4 in use, id rises to 3,
    // then 4 is greater and ends the loop.
    int id = 1;
    for (int u : used) {
        if (u > id) break;
        if (u == id) {
            if (id == INT32_MAX) return 0;
            ++id;
        }
    }
    return id;
}

// The callback runs later from the dispatcher, after pendingListFrames hops, and gets the list as
// it is then.
void DesktopLocalNotifications::GetPendingNotifications(PendingCallback callback) {
    auto request = std::make_shared<PendingRequest>();
    request->callback = std::move(callback);
    request->framesLeft = pendingListFrames;
    PostPendingRequest(this, alive, std::move(request));
}

// Looks at pending alone, so a notification already in the tray stays there. An unknown id is
// recorded with found false and leaves the store file as it is.
void DesktopLocalNotifications::Cancel(int id) {
    auto it = std::find_if(pending.begin(), pending.end(), [id](const auto& n) { return n.Id == id; });
    bool found = it != pending.end();
    if (found) {
        pending.erase(it);
        Save();
        UpdateEarliest();
    }
    Record({{"event", "cancel"}, {"id", id}, {"found", found}});
}

bool DesktopLocalNotifications::Deliver(int id) {
    auto it = std::find_if(pending.begin(), pending.end(), [id](const auto& n) { return n.Id == id; });
    if (it == pending.end()) return false;
    DateTime now = engine::Clock::Now();
    // Makes the entry due whatever its schedule. A repeating one goes on from here: with an
    // interval of 60 s its next time is now plus 60 s.
    it->FireTime = now;
    // ComeDue may erase the entry, so the event needs its own copy.
    PendingNotification shown = *it;
    ComeDue(static_cast<size_t>(it - pending.begin()), now);
    Save();
    UpdateEarliest();
    Record({{"event", "deliver"}, {"id", id}, {"foreground", true}});
    // Raised last, because handlers run inside this call and may use the service again; lists,
    // file and cached time are already up to date.
    Raise(shown, false);
    return true;
}

bool DesktopLocalNotifications::Open(int id) {
    // A lambda because the search is needed twice: ComeDue changes the delivered list and makes an
    // earlier iterator invalid.
    auto inTray = [&] { return std::find_if(delivered.begin(), delivered.end(), [id](const auto& n) { return n.Id == id; }); };
    auto it = inTray();
    if (it == delivered.end()) {
        auto p = std::find_if(pending.begin(), pending.end(), [id](const auto& n) { return n.Id == id; });
        if (p == pending.end()) return false;
        // Opened the moment it is shown.
        DateTime now = engine::Clock::Now();
        p->FireTime = now;
        ComeDue(static_cast<size_t>(p - pending.begin()), now);
        UpdateEarliest();
        it = inTray();
    }
    PendingNotification shown = *it;
    // Opening removes the tray entry; a repeating notification stays in pending for its next time.
    // This Save also covers the move out of pending above.
    delivered.erase(it);
    Save();
    Record({{"event", "open"}, {"id", id}});
    Raise(shown, true);
    return true;
}

// Takes the first match in list order; 0 means that none was found.
int DesktopLocalNotifications::FindPendingByTag(const std::string& tag) const {
    for (const auto& n : pending)
        if (const std::string* t = n.Content.UserInfoText("tag"); t && *t == tag) return n.Id;
    return 0;
}

int DesktopLocalNotifications::FindDeliveredByTag(const std::string& tag) const {
    // Searched from the back, where ShowInTray appends, so the notification shown last wins.
    for (auto it = delivered.rbegin(); it != delivered.rend(); ++it)
        if (const std::string* t = it->Content.UserInfoText("tag"); t && *t == tag) return it->Id;
    return 0;
}

void DesktopLocalNotifications::CheckDue() {
    // Empty when nothing is pending. With the comparison below it spares most ticks a pass over
    // the list.
    if (!earliest) return;
    DateTime now = engine::Clock::Now();
    if (now < *earliest) return;
    std::vector<PendingNotification> shown;
    for (size_t i = 0; i < pending.size();) {
        if (pending[i].FireTime > now) {
            ++i;
            continue;
        }
        // When ComeDue removes the entry, the next one slides into index i, so i must stay. A
        // repeating entry stays in place and has to be stepped over.
        if (!ComeDue(i, now)) ++i;
        // ShowInTray appends, so the last delivered entry is the one ComeDue has just shown.
        shown.push_back(delivered.back());
    }
    Save();
    UpdateEarliest();
    // Handlers are app code: they run from the dispatcher's queue on the next frame, not inside
    // the ticker pass.
    std::weak_ptr<int> token = alive;
    for (auto& n : shown) {
        Record({{"event", "deliver"}, {"id", n.Id}, {"foreground", true}});
        engine::MainThreadDispatcher::Post([this, token, n] {
            // The service may be gone by the time this runs. The notification is captured by
            // value, since the lists may have changed as well.
            if (!token.expired()) Raise(n, false);
        });
    }
}

// Moves one due entry to the tray and returns true if it left pending, which tells the loops
// whether to advance their index. Saving and UpdateEarliest are left to the caller.
bool DesktopLocalNotifications::ComeDue(size_t index, const DateTime& now) {
    PendingNotification& n = pending[index];
    // A copy, because erase below ends the life of the entry that n refers to.
    PendingNotification shown = n;
    if (n.RepeatInterval) {
        n.FireTime = NextAfter(n.FireTime, *n.RepeatInterval, now);
        // For an hourly entry due at 10:00 and checked at 12:30, the next time is 13:00 and the
        // tray shows 12:00; the missed times become one entry.
        shown.FireTime = Plus(n.FireTime, -*n.RepeatInterval);  // the latest time it came due
        ShowInTray(shown);
        return false;
    }
    pending.erase(pending.begin() + static_cast<long>(index));
    ShowInTray(shown);
    return true;
}

void DesktopLocalNotifications::ShowInTray(const PendingNotification& n) {
    // Keeps one tray entry per id: a repeat replaces its earlier showing and moves to the end.
    delivered.erase(std::remove_if(delivered.begin(), delivered.end(), [&](const auto& d) { return d.Id == n.Id; }),
                    delivered.end());
    delivered.push_back(n);
}

// The interval must be positive. The result lies on the grid of fire plus whole intervals, so late
// checks do not shift the schedule.
DateTime DesktopLocalNotifications::NextAfter(const DateTime& fire, Duration interval, const DateTime& now) {
    if (fire > now) return fire;
    int64_t behind = now.UnixMilliseconds() - fire.UnixMilliseconds();
    // Division rounds down and the extra step leads past now: 150 minutes behind at 60 minutes
    // gives 2 + 1 = 3 steps. Exactly on time gives 0 + 1.
    int64_t steps = behind / interval.count() + 1;
    // Tested by division, because the product itself could overflow.
    if (steps > INT64_MAX / interval.count()) return DateTime::Latest();
    return fire.AddMilliseconds(steps * interval.count());
}

void DesktopLocalNotifications::UpdateEarliest() {
    earliest.reset();
    for (const auto& n : pending)
        if (!earliest || n.FireTime < *earliest) earliest = n.FireTime;
}

void DesktopLocalNotifications::Raise(const PendingNotification& n, bool openedByPerson) {
    LocalNotification event;
    event.Id = n.Id;
    event.Content = n.Content;
    event.Opened = openedByPerson;
    opened.Invoke(event);
}

// Reads the stored pending list without changing the file. A missing file gives an empty list; an
// unreadable one gives nullopt and, if asked for, the problem. Times come back as stored, and
// PendingAt brings them up to a given moment.
std::optional<std::vector<PendingNotification>> DesktopLocalNotifications::ReadPendingFile(const std::string& folder,
                                                                                           std::string* problem) {
    std::string path = engine::FileUtil::Join(folder, FILE_NAME);
    std::error_code ec;
    // Checked first, because a plain file in the folder's place would otherwise look like a
    // missing store and give an empty list.
    if (engine::FileUtil::Exists(folder) && !std::filesystem::is_directory(folder, ec)) {
        if (problem) *problem = folder + " is not a folder";
        return std::nullopt;
    }
    if (!engine::FileUtil::Exists(path)) return std::vector<PendingNotification>{};
    std::string why;
    auto bytes = engine::FileUtil::Read(path, &why);
    if (!bytes) {
        if (problem) *problem = path + " " + why;
        return std::nullopt;
    }
    std::string wrong;
    NotificationStore::Contents store = NotificationStore::Parse(*bytes, wrong);
    // Stricter than Load, which goes on with the entries that could be read.
    if (!wrong.empty()) {
        if (problem) *problem = path + " " + wrong;
        return std::nullopt;
    }
    return store.pending;
}

// Works out what would still be pending at the given time: one-time entries that are due drop out,
// repeating ones move to their next time.
std::vector<PendingNotification> DesktopLocalNotifications::PendingAt(const std::vector<PendingNotification>& list,
                                                                      const DateTime& now) {
    std::vector<PendingNotification> out;
    for (const auto& n : list) {
        if (n.FireTime > now) {
            // The list comes from the caller, so the interval is checked again before NextAfter
            // divides by it.
            out.push_back(n);
        } else if (n.RepeatInterval && n.RepeatInterval->count() > 0) {
            out.push_back(n);
            out.back().FireTime = NextAfter(n.FireTime, *n.RepeatInterval, now);
        }
    }
    return out;
}

void DesktopLocalNotifications::Load() {
    engine::FileUtil::RemoveStaleTemporaries(filePath);
    if (!engine::FileUtil::Exists(filePath)) return;
    std::string problem;
    auto bytes = engine::FileUtil::Read(filePath, &problem);
    NotificationStore::Contents store;
    // A folder or a device in its place is no damaged file of ours: leave it where it is. A regular
    // file past the read bound is damage, kept aside below so that the next save cannot take it.
    if (!bytes && !engine::FileUtil::CheckRegular(filePath, nullptr, std::numeric_limits<size_t>::max())) {
        engine::Log::Error("Pending notifications file " + filePath + " " + problem + "; going on without it");
        return;
    }
    // If the read failed, the store keeps its initial contents and problem still holds the reason,
    // so the file is put aside below.
    if (bytes) store = NotificationStore::Parse(*bytes, problem);
    nextId = store.nextId;
    pending = std::move(store.pending);
    delivered = std::move(store.delivered);
    if (!problem.empty()) {
        // Must happen before the Save at the end, which writes to this same path.
        std::string aside = engine::FileUtil::KeepAside(filePath);
        engine::Log::Error(fmt::format(
            "Pending notifications file {} {}; kept aside as {}, going on with the {} pending notifications that could "
            "be read",
            filePath, problem, aside.empty() ? std::string("(could not move it)") : aside, pending.size()));
    }
    // What came due while the app was not running is in the tray now, without a foreground delivery.
    DateTime now = engine::Clock::Now();
    // After a problem the store is written again even if nothing came due, so the entries that
    // were read are back on disk.
    bool changed = !problem.empty();
    for (size_t i = 0; i < pending.size();) {
        if (pending[i].FireTime > now) {
            ++i;
            continue;
        }
        changed = true;
        // Recorded first, because ComeDue may erase the entry whose id is read here.
        Record({{"event", "deliver"}, {"id", pending[i].Id}, {"foreground", false}});
        if (!ComeDue(i, now)) ++i;
    }
    UpdateEarliest();
    if (changed) Save();
}

// Writes both lists and the id counter together. A failure is logged and the lists stay in memory,
// so the next Save tries again with everything.
void DesktopLocalNotifications::Save() {
    std::string error;
    if (!engine::FileUtil::WriteAtomic(filePath, NotificationStore::Encode({nextId, pending, delivered}), &error))
        engine::Log::Error("Pending notifications cannot be saved: " + error);
}

void DesktopLocalNotifications::Record(json record) {
    record["at"] = NotificationStore::TimeText(engine::Clock::Now());
    std::ofstream out(engine::FileUtil::Join(dataFolder, RECORDS_FILE_NAME), std::ios::app);
    if (out) out << engine::JsonText::Dump(record) << '\n';
    // Kept in memory even when the file could not be opened; moved last, because the line above
    // still reads it.
    records.push_back(std::move(record));
}

}  // namespace platform
