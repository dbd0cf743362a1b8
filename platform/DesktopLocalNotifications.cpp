/*
 * Simulates a phone's local notifications on the desktop, with a JSON file as the lasting state.
 * Scheduled entries wait in the pending list until a dispatcher ticker finds them due; they then
 * go to the delivered list, which plays the tray, while a repeating entry also stays pending with
 * a later time. Code that changes the pending list must save it and refresh the cached earliest
 * time, because the ticker looks at that cache first. Deliver and Open force an entry along the
 * same path by hand, and listeners hear of the result through Raise. Loading settles what came due
 * between runs before the ticker is registered.
 */
#include "platform/DesktopLocalNotifications.h"

#include <algorithm>
#include <fstream>
#include <set>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/DurationText.h"

namespace platform {

using engine::DateTime;
using nlohmann::json;

namespace {

// Wall-clock times are stored to the millisecond: "YYYY-MM-DDTHH:MM:SS.mmm".
std::string TimeText(const DateTime& t) {
    int64_t ms = t.UnixMilliseconds() % 1000;
    // The remainder is negative for times before 1970: -1 ms leaves -1, which becomes 999 here.
    if (ms < 0) ms += 1000;
    return fmt::format("{}.{:03}", t.ToString(), ms);
}

// Accepts exactly what TimeText writes: 19 characters of date and time, a dot and three digits, 23
// in all. The digits are built up from the left, so ".045" goes 0, 4, 45 ms.
std::optional<DateTime> ParseTime(const std::string& text) {
    if (text.size() != 23 || text[19] != '.') return std::nullopt;
    auto base = DateTime::Parse(std::string_view(text).substr(0, 19));
    if (!base) return std::nullopt;
    int ms = 0;
    for (size_t i = 20; i < 23; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        ms = ms * 10 + (text[i] - '0');
    }
    return DateTime::FromUnixMilliseconds(base->UnixMilliseconds() + ms);
}

DateTime Plus(const DateTime& t, LocalNotifications::Duration d) {
    return DateTime::FromUnixMilliseconds(t.UnixMilliseconds() + d.count());
}

// Each value keeps its own JSON type, which ReadEntry uses to choose the type when it reads the
// value back.
json UserInfoJson(const NotificationUserInfo& info) {
    json out = json::object();
    for (const auto& [key, value] : info)
        std::visit([&](const auto& v) { out[key] = v; }, value);
    return out;
}

// Reads one stored notification; returns what is wrong with it, or "" when it is sound.
std::string ReadEntry(const json& e, PendingNotification& n) {
    // The entry is filled field by field, so after a failure n is half filled and the caller must
    // drop it.
    if (!e.is_object()) return "is not an object";
    auto id = e.find("id");
    // The value is compared as 64 bits before it is narrowed to int, so a stored 4294967297 is
    // refused instead of turning into id 1.
    if (id == e.end() || !id->is_number_integer() || id->get<int64_t>() <= 0 || id->get<int64_t>() > 0x7fffffff)
        return "has no positive integer \"id\"";
    n.Id = id->get<int>();
    for (const char* field : {"title", "body", "category"}) {
        auto it = e.find(field);
        if (it == e.end() || !it->is_string()) return fmt::format("has no text \"{}\"", field);
    }
    n.Content.Title = e["title"].get<std::string>();
    n.Content.Body = e["body"].get<std::string>();
    n.Content.Category = e["category"].get<std::string>();
    auto info = e.find("userInfo");
    if (info == e.end() || !info->is_object()) return "has no object \"userInfo\"";
    for (auto& [key, v] : info->items()) {
        // The order of the tests matters: is_number is also true for integers, so the integer test
        // comes first. Otherwise a stored 5 would come back as the double 5.0.
        if (v.is_string()) n.Content.UserInfo[key] = v.get<std::string>();
        else if (v.is_boolean()) n.Content.UserInfo[key] = v.get<bool>();
        else if (v.is_number_integer()) n.Content.UserInfo[key] = v.get<int64_t>();
        else if (v.is_number()) n.Content.UserInfo[key] = v.get<double>();
        else return fmt::format("has a \"userInfo\" value \"{}\" that is not a text, number or boolean", key);
    }
    auto fire = e.find("fireTime");
    std::optional<DateTime> time;
    // A missing field, a wrong type and a malformed text all leave time empty, so the one check
    // below covers the three cases.
    if (fire != e.end() && fire->is_string()) time = ParseTime(fire->get<std::string>());
    if (!time) return "has no \"fireTime\" of the form YYYY-MM-DDTHH:MM:SS.mmm";
    n.FireTime = *time;
    auto repeat = e.find("repeat");
    // An absent or null "repeat" means a one-time notification. An interval of zero is refused
    // because NextAfter divides by it.
    if (repeat != e.end() && !repeat->is_null()) {
        std::optional<LocalNotifications::Duration> interval;
        if (repeat->is_string()) interval = DurationText::Parse(repeat->get<std::string>());
        if (!interval || interval->count() <= 0) return "has a \"repeat\" that is not a positive D.HH:MM:SS duration";
        n.RepeatInterval = *interval;
    }
    return "";
}

// State shared by the hops of one GetPendingNotifications call. With framesLeft at 3, the first
// two runs count down to 2 and 1 and post again; the third reaches 0 and answers.
struct PendingRequest {
    LocalNotifications::PendingCallback callback;
    int framesLeft = 1;
};

// Each hop waits for the dispatcher's next frame; the list is taken at the last one.
void PostPendingRequest(DesktopLocalNotifications* service, std::weak_ptr<int> token,
                        std::shared_ptr<PendingRequest> request) {
    engine::MainThreadDispatcher::Post([service, token, request] {
        // The service owns the token, so an expired one means the raw service pointer dangles. The
        // request is then dropped and its callback does not run.
        if (token.expired()) return;
        if (--request->framesLeft > 0) {
            PostPendingRequest(service, token, request);
            return;
        }
        // Moves due entries out first, since the ticker may not have run yet this frame and the
        // list would still show them as pending.
        service->CheckDue();
        std::vector<PendingNotification> list = service->Pending();
        request->callback(list);
    });
}

}  // namespace

// The path is built from dataFolder because folder has already been moved from, so dataFolder must
// stay declared before filePath. Settings of the wrong type are ignored, and a frame count below 1
// becomes 1. Load runs before the ticker is added, so entries missed between runs are settled
// without reaching listeners.
DesktopLocalNotifications::DesktopLocalNotifications(std::string folder, const json& settings)
    : dataFolder(std::move(folder)), filePath(engine::FileUtil::Join(dataFolder, FILE_NAME)) {
    if (auto it = settings.find("denyPermission"); it != settings.end() && it->is_boolean())
        denyPermission = it->get<bool>();
    if (auto it = settings.find("pendingListFrames"); it != settings.end() && it->is_number_integer())
        pendingListFrames = std::max(1, it->get<int>());
    Load();
    engine::MainThreadDispatcher::AddTicker(this, [this] { CheckDue(); });
}

// The ticker captures this, so it must be gone before the members are destroyed.
DesktopLocalNotifications::~DesktopLocalNotifications() { engine::MainThreadDispatcher::RemoveTicker(this); }

DesktopLocalNotifications& DesktopLocalNotifications::Current() {
    return DesktopPlatformServices::Current().DesktopNotifications();
}

// After a denial Schedule refuses new work and returns 0. Entries loaded from the file still come
// due, because CheckDue does not look at this flag.
void DesktopLocalNotifications::Initialize() {
    if (denyPermission) {
        engine::Log::Warning("Local notifications: permission denied on this device; the service stays uninitialised");
        Record({{"event", "initialize"}, {"granted", false}});
        return;
    }
    initialized = true;
    Record({{"event", "initialize"}, {"granted", true}});
}

// Returns the new id, or 0 when nothing was scheduled; ReadEntry likewise accepts only positive
// ids. A refused call changes neither the lists nor the file.
int DesktopLocalNotifications::Schedule(const NotificationContent& content, Duration delay,
                                        std::optional<Duration> repeatInterval) {
    if (!initialized) {
        engine::Log::Warning("Local notifications: \"" + content.Title +
                             "\" not scheduled; the service is not initialised");
        return 0;
    }
    if (repeatInterval && repeatInterval->count() <= 0) {
        engine::Log::Error("Local notifications: \"" + content.Title + "\" not scheduled; its repeat interval " +
                           DurationText::Format(*repeatInterval) + " is not positive");
        return 0;
    }
    PendingNotification n;
    n.Id = nextId++;
    n.Content = content;
    // A negative delay counts as zero. Even then nothing is shown inside this call: the entry
    // waits for the next CheckDue.
    n.FireTime = Plus(engine::Clock::Now(), std::max(delay, Duration(0)));
    n.RepeatInterval = repeatInterval;
    pending.push_back(n);
    Save();
    // Without this, an entry due before the cached time would be noticed late, and the first entry
    // in an empty list not at all.
    UpdateEarliest();
    json record = ToJson(n);
    record["event"] = "schedule";
    Record(std::move(record));
    return n.Id;
}

void DesktopLocalNotifications::GetPendingNotifications(PendingCallback callback) {
    auto request = std::make_shared<PendingRequest>();
    request->callback = std::move(callback);
    request->framesLeft = pendingListFrames;
    PostPendingRequest(this, alive, std::move(request));
}

// Affects future showings only: a copy already in the tray stays there. An unknown id changes
// nothing but is still recorded, with "found" false.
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

// Shows a pending notification at once, as if its time had come; returns false when the id is not
// pending.
bool DesktopLocalNotifications::Deliver(int id) {
    auto it = std::find_if(pending.begin(), pending.end(), [id](const auto& n) { return n.Id == id; });
    if (it == pending.end()) return false;
    DateTime now = engine::Clock::Now();
    // Restarts a repeating schedule from this moment: with a 60 s interval the next showing is 60
    // s from now, whatever the old time was.
    it->FireTime = now;
    // Copied because ComeDue may erase the element that the iterator points to.
    PendingNotification shown = *it;
    ComeDue(static_cast<size_t>(it - pending.begin()), now);
    Save();
    UpdateEarliest();
    Record({{"event", "deliver"}, {"id", id}, {"foreground", true}});
    // Runs the handlers inside this call, and last, so a handler that calls back into the service
    // finds the lists and the file up to date.
    Raise(shown, false);
    return true;
}

// Takes the tray copy first, so opening a shown repeating notification leaves its schedule alone.
// If the id is merely pending, it is made due now and then opened; this writes an "open" record
// but no "deliver" record.
bool DesktopLocalNotifications::Open(int id) {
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
        // ComeDue has put the entry in the tray under the same id, so this second search finds it.
        // The earlier iterator no longer holds, as the list has changed.
        it = inTray();
    }
    PendingNotification shown = *it;
    delivered.erase(it);
    Save();
    Record({{"event", "open"}, {"id", id}});
    Raise(shown, true);
    return true;
}

// The first match in list order wins, and 0 means none, which no valid id equals.
int DesktopLocalNotifications::FindPendingByTag(const std::string& tag) const {
    for (const auto& n : pending)
        if (const std::string* t = n.Content.UserInfoText("tag"); t && *t == tag) return n.Id;
    return 0;
}

// Searches from the back, where ShowInTray puts the newest, so the latest showing with the tag
// wins.
int DesktopLocalNotifications::FindDeliveredByTag(const std::string& tag) const {
    for (auto it = delivered.rbegin(); it != delivered.rend(); ++it)
        if (const std::string* t = it->Content.UserInfoText("tag"); t && *t == tag) return it->Id;
    return 0;
}

// Cheap while nothing is due: an empty earliest means nothing is pending, and a later one ends the
// call before the lists are scanned or the file is written.
void DesktopLocalNotifications::CheckDue() {
    if (!earliest) return;
    DateTime now = engine::Clock::Now();
    if (now < *earliest) return;
    std::vector<PendingNotification> shown;
    for (size_t i = 0; i < pending.size();) {
        if (pending[i].FireTime > now) {
            ++i;
            continue;
        }
        // When ComeDue erases the entry, the next one slides into index i, so i must not move. A
        // repeating entry stays in place with a time after now, so the loop steps past it.
        if (!ComeDue(i, now)) ++i;
        // ShowInTray has just appended this showing, so it is the last element.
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
            if (!token.expired()) Raise(n, false);
        });
    }
}

// Moves one due entry to the tray and returns true if it left the pending list. The entry's time
// must not be after now. Saving and UpdateEarliest are left to the caller, which lets a loop over
// many entries do both once.
bool DesktopLocalNotifications::ComeDue(size_t index, const DateTime& now) {
    PendingNotification& n = pending[index];
    // A copy, because n refers into the pending list and dangles after the erase below.
    PendingNotification shown = n;
    if (n.RepeatInterval) {
        // Missed repeats collapse into one showing. An hourly entry from 10:00 seen at 12:30 moves
        // to 13:00, and the tray copy carries 12:00.
        n.FireTime = NextAfter(n.FireTime, *n.RepeatInterval, now);
        shown.FireTime = Plus(n.FireTime, -*n.RepeatInterval);  // the latest time it came due
        ShowInTray(shown);
        return false;
    }
    pending.erase(pending.begin() + static_cast<long>(index));
    ShowInTray(shown);
    return true;
}

// Keeps one tray entry per id, with the newest at the back. CheckDue and FindDeliveredByTag rely
// on that order.
void DesktopLocalNotifications::ShowInTray(const PendingNotification& n) {
    delivered.erase(std::remove_if(delivered.begin(), delivered.end(), [&](const auto& d) { return d.Id == n.Id; }),
                    delivered.end());
    delivered.push_back(n);
}

// Gives the first time on the schedule that is strictly after now; the interval must be positive.
// With fire 1000, interval 500 and now 2000, behind is 1000, steps is 1000 / 500 + 1 = 3, and the
// result is 2500. The + 1 moves an exact hit forward, so an entry due right now is not due again
// at once.
DateTime DesktopLocalNotifications::NextAfter(const DateTime& fire, Duration interval, const DateTime& now) {
    if (fire > now) return fire;
    int64_t behind = now.UnixMilliseconds() - fire.UnixMilliseconds();
    int64_t steps = behind / interval.count() + 1;
    return DateTime::FromUnixMilliseconds(fire.UnixMilliseconds() + steps * interval.count());
}

// Rescans the whole list, so it is right after additions, removals and moved times alike. An empty
// list leaves no value, which CheckDue takes as nothing to do.
void DesktopLocalNotifications::UpdateEarliest() {
    earliest.reset();
    for (const auto& n : pending)
        if (!earliest || n.FireTime < *earliest) earliest = n.FireTime;
}

// One event serves both cases: Opened is false when the notification was merely shown and true
// when a person opened it.
void DesktopLocalNotifications::Raise(const PendingNotification& n, bool openedByPerson) {
    LocalNotification event;
    event.Id = n.Id;
    event.Content = n.Content;
    event.Opened = openedByPerson;
    opened.Invoke(event);
}

// Serves both the saved file and the "schedule" record. ReadEntry expects these same keys and
// types, so the two must change together.
json DesktopLocalNotifications::ToJson(const PendingNotification& n) {
    json e = {{"id", n.Id},
              {"title", n.Content.Title},
              {"body", n.Content.Body},
              {"category", n.Content.Category},
              {"userInfo", UserInfoJson(n.Content.UserInfo)},
              {"fireTime", TimeText(n.FireTime)}};
    if (n.RepeatInterval) e["repeat"] = DurationText::Format(*n.RepeatInterval);
    return e;
}

// Salvages what it can: a bad entry is skipped and reading goes on, while problem keeps the first
// fault found, worded to follow the file's path. An empty problem means that all of the content
// was accepted.
DesktopLocalNotifications::Store DesktopLocalNotifications::Parse(const std::string& bytes, std::string& problem) {
    Store store;
    // The false argument turns exceptions off; malformed text gives a discarded value instead.
    json doc = json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = "is not a JSON object";
        return store;
    }
    auto next = doc.find("nextId");
    if (next != doc.end()) {
        if (next->is_number_integer() && next->get<int64_t>() > 0 && next->get<int64_t>() <= 0x7fffffff)
            store.nextId = next->get<int>();
        else
            problem = "has a \"nextId\" that is not a positive integer";
    }
    // Uniqueness is checked among pending entries. The same id may also be in the delivered list,
    // since a repeating notification stays pending after it is shown.
    std::set<int> ids;
    for (const char* listName : {"pending", "delivered"}) {
        auto list = doc.find(listName);
        if (list == doc.end()) continue;
        if (!list->is_array()) {
            if (problem.empty()) problem = fmt::format("has a \"{}\" that is not a list", listName);
            continue;
        }
        auto& out = std::string_view(listName) == "pending" ? store.pending : store.delivered;
        for (size_t i = 0; i < list->size(); ++i) {
            PendingNotification n;
            std::string wrong = ReadEntry((*list)[i], n);
            if (wrong.empty() && std::string_view(listName) == "pending" && !ids.insert(n.Id).second)
                wrong = fmt::format("repeats the id {}", n.Id);
            if (!wrong.empty()) {
                if (problem.empty()) problem = fmt::format("has an entry {} of \"{}\" that {}", i, listName, wrong);
                continue;
            }
            out.push_back(std::move(n));
        }
    }
    // Raises the next id above all ids read, so a stale or missing counter cannot hand out one in
    // use: a stored 3 with an entry 7 becomes 8.
    for (const auto* list : {&store.pending, &store.delivered})
        for (const auto& n : *list) store.nextId = std::max(store.nextId, n.Id + 1);
    return store;
}

// Reads a folder's file without a running service. It is stricter than Load: any fault gives
// nullopt, not the entries that were sound. A missing file is an empty list, and times come back
// as stored, even those already past. The problem pointer may be null.
std::optional<std::vector<PendingNotification>> DesktopLocalNotifications::ReadPendingFile(const std::string& folder,
                                                                                           std::string* problem) {
    std::string path = engine::FileUtil::Join(folder, FILE_NAME);
    if (!engine::FileUtil::Exists(path)) return std::vector<PendingNotification>{};
    auto bytes = engine::FileUtil::Read(path);
    if (!bytes) {
        if (problem) *problem = path + " cannot be read";
        return std::nullopt;
    }
    std::string wrong;
    Store store = Parse(*bytes, wrong);
    if (!wrong.empty()) {
        if (problem) *problem = path + " " + wrong;
        return std::nullopt;
    }
    return store.pending;
}

// Works out what would still be pending at the given time and leaves the input alone. One-time
// entries that are due drop out; repeating ones move to their next time. The interval is tested
// because the caller's list need not have passed ReadEntry.
std::vector<PendingNotification> DesktopLocalNotifications::PendingAt(const std::vector<PendingNotification>& list,
                                                                      const DateTime& now) {
    std::vector<PendingNotification> out;
    for (const auto& n : list) {
        if (n.FireTime > now) {
            out.push_back(n);
        } else if (n.RepeatInterval && n.RepeatInterval->count() > 0) {
            out.push_back(n);
            out.back().FireTime = NextAfter(n.FireTime, *n.RepeatInterval, now);
        }
    }
    return out;
}

void DesktopLocalNotifications::Load() {
    if (!engine::FileUtil::Exists(filePath)) return;
    auto bytes = engine::FileUtil::Read(filePath);
    std::string problem;
    Store store;
    if (!bytes) problem = "cannot be read";
    else store = Parse(*bytes, problem);
    nextId = store.nextId;
    pending = std::move(store.pending);
    delivered = std::move(store.delivered);
    if (!problem.empty()) {
        // The damaged file must be moved away before the Save at the end writes a new one to the
        // same path.
        std::string aside = engine::FileUtil::KeepAside(filePath);
        engine::Log::Error(fmt::format(
            "Pending notifications file {} {}; kept aside as {}, going on with the {} pending notifications that could "
            "be read",
            filePath, problem, aside.empty() ? std::string("(could not move it)") : aside, pending.size()));
    }
    // What came due while the app was not running is in the tray now, without a foreground delivery.
    DateTime now = engine::Clock::Now();
    // After a problem the salvaged state is written even if nothing came due.
    bool changed = !problem.empty();
    for (size_t i = 0; i < pending.size();) {
        if (pending[i].FireTime > now) {
            ++i;
            continue;
        }
        changed = true;
        // Recorded before ComeDue, which may erase the entry whose id is read here. A repeating
        // entry gets one record however many times it was missed.
        Record({{"event", "deliver"}, {"id", pending[i].Id}, {"foreground", false}});
        if (!ComeDue(i, now)) ++i;
    }
    UpdateEarliest();
    if (changed) Save();
}

// Writes the complete state each time. A failure is logged and the lists in memory stay as they
// are, so the next successful save catches up.
void DesktopLocalNotifications::Save() {
    json doc = {{"version", 1}, {"nextId", nextId}, {"pending", json::array()}, {"delivered", json::array()}};
    for (const auto& n : pending) doc["pending"].push_back(ToJson(n));
    for (const auto& n : delivered) doc["delivered"].push_back(ToJson(n));
    std::string error;
    if (!engine::FileUtil::WriteAtomic(filePath, doc.dump(2) + "\n", &error))
        engine::Log::Error("Pending notifications cannot be saved: " + error);
}

// Adds the time and appends one JSON object per line. If the log cannot be opened the record is
// still kept in memory; the write comes first because the last line moves the record away.
void DesktopLocalNotifications::Record(json record) {
    record["at"] = TimeText(engine::Clock::Now());
    std::ofstream out(engine::FileUtil::Join(dataFolder, RECORDS_FILE_NAME), std::ios::app);
    if (out) out << record.dump() << '\n';
    records.push_back(std::move(record));
}

}  // namespace platform
