/*
 * Converts the pending list, the tray and the next id to JSON text and back. Encode builds each
 * entry with ToJson, and Parse hands each one to ReadEntry, which checks the same fields, so a
 * change to the form has to be made on both sides. Damage is contained per entry: a bad one is
 * skipped and the first fault is described in problem, while the rest still loads. Parse finally
 * lifts the next id above the ids it kept.
 */
#include "platform/notifications/NotificationStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "engine/core/JsonText.h"
#include "platform/notifications/DurationText.h"

namespace platform {

using engine::DateTime;
using nlohmann::json;

namespace {

// Takes exactly the form TimeText writes: 19 characters up to the seconds, a dot, then three
// digits, which are added to the parsed base as milliseconds.
std::optional<DateTime> ParseTime(const std::string& text) {
    if (text.size() != 23 || text[19] != '.') return std::nullopt;
    auto base = DateTime::Parse(std::string_view(text).substr(0, 19));
    if (!base) return std::nullopt;
    int ms = 0;
    for (size_t i = 20; i < 23; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        ms = ms * 10 + (text[i] - '0');
    }
    return base->AddMilliseconds(ms);
}

json UserInfoJson(const NotificationUserInfo& info) {
    // Starts as an object so that empty user information is written as {} and not as null, which
    // ReadEntry would refuse.
    json out = json::object();
    for (const auto& entry : info)
        std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    return out;
}

// Reads one stored notification; returns what is wrong with it, or "" when it is sound.
std::string ReadEntry(const json& e, PendingNotification& n) {
    // On a fault n may be half filled, so the caller must drop it. The returned text completes a
    // sentence that Parse begins.
    if (!e.is_object()) return "is not an object";
    auto id = e.find("id");
    if (id == e.end() || !id->is_number_integer() || (id->is_number_unsigned() && id->get<uint64_t>() > 0x7fffffff) ||
        id->get<int64_t>() <= 0 || id->get<int64_t>() > 0x7fffffff)
        return "has no positive integer \"id\"";
    // The range check above, 1 to 2147483647, is what keeps this narrowing from changing the id.
    n.Id = id->get<int>();
    for (const char* field : {"title", "body", "category"}) {
        auto it = e.find(field);
        if (it == e.end() || !it->is_string()) return fmt::format("has no text \"{}\"", field);
    }
    // The loop above has proved that all three keys exist; looking up a missing key in a const
    // json is undefined.
    n.Content.Title = e["title"].get<std::string>();
    n.Content.Body = e["body"].get<std::string>();
    n.Content.Category = e["category"].get<std::string>();
    auto info = e.find("userInfo");
    if (info == e.end() || !info->is_object()) return "has no object \"userInfo\"";
    for (auto& [key, v] : info->items()) {
        // The JSON kind decides which alternative the variant holds. The plain number test comes
        // last because it is true for integers too, which would turn them into doubles.
        if (v.is_string()) n.Content.UserInfo[key] = v.get<std::string>();
        else if (v.is_boolean()) n.Content.UserInfo[key] = v.get<bool>();
        // A whole number past 64 signed bits is kept as the number it is, not wrapped.
        else if (v.is_number_unsigned() && v.get<uint64_t>() > INT64_MAX) n.Content.UserInfo[key] = v.get<double>();
        else if (v.is_number_integer()) n.Content.UserInfo[key] = v.get<int64_t>();
        else if (v.is_number()) n.Content.UserInfo[key] = v.get<double>();
        else return fmt::format("has a \"userInfo\" value \"{}\" that is not a text, number or boolean", key);
    }
    auto fire = e.find("fireTime");
    std::optional<DateTime> time;
    if (fire != e.end() && fire->is_string()) time = ParseTime(fire->get<std::string>());
    if (!time) return "has no \"fireTime\" of the form YYYY-MM-DDTHH:MM:SS.mmm";
    n.FireTime = *time;
    auto repeat = e.find("repeat");
    // A missing "repeat" and a null one both mean shown once. A zero, negative or overlong
    // interval rejects the entry, since a repeat has to move time forward.
    if (repeat != e.end() && !repeat->is_null()) {
        std::optional<std::chrono::milliseconds> interval;
        if (repeat->is_string()) interval = DurationText::Parse(repeat->get<std::string>());
        if (!interval || interval->count() <= 0) return "has a \"repeat\" that is not a positive D.HH:MM:SS duration";
        n.RepeatInterval = *interval;
    }
    return "";
}

}  // namespace

std::string NotificationStore::TimeText(const DateTime& t) {
    int64_t ms = t.UnixMilliseconds() % 1000;
    // The remainder takes the sign of the count, so a time before 1970 can give -250, which
    // becomes 750 to fit the three-digit field.
    if (ms < 0) ms += 1000;
    return fmt::format("{}.{:03}", t.ToString(), ms);
}

json NotificationStore::ToJson(const PendingNotification& n) {
    json e = {{"id", n.Id},
              {"title", n.Content.Title},
              {"body", n.Content.Body},
              {"category", n.Content.Category},
              {"userInfo", UserInfoJson(n.Content.UserInfo)},
              {"fireTime", TimeText(n.FireTime)}};
    // Left out for a one-off notification, which ReadEntry reads as no repeat.
    if (n.RepeatInterval) e["repeat"] = DurationText::Format(*n.RepeatInterval);
    return e;
}

std::string NotificationStore::Encode(const Contents& contents) {
    json doc = {{"version", 1}, {"nextId", contents.nextId}, {"pending", json::array()}, {"delivered", json::array()}};
    for (const auto& n : contents.pending) doc["pending"].push_back(ToJson(n));
    for (const auto& n : contents.delivered) doc["delivered"].push_back(ToJson(n));
    return engine::JsonText::Dump(doc, 2) + "\n";
}

NotificationStore::Contents NotificationStore::Parse(std::string_view bytes, std::string& problem) {
    // The defaults, empty lists and next id 1, are what comes back when the text is not a JSON
    // object. The caller should pass problem in empty: it is not cleared here, and a later fault
    // is recorded only while it is empty.
    Contents store;
    std::string why;
    std::optional<json> parsed = engine::JsonText::Parse(bytes, &why);
    if (!parsed || !parsed->is_object()) {
        problem = parsed ? "is not a JSON object" : "is not valid JSON " + why;
        return store;
    }
    const json& doc = *parsed;
    auto next = doc.find("nextId");
    if (next != doc.end()) {
        // The integer test is also true for unsigned numbers, so the two kinds are split and each
        // is compared in its own type. A missing "nextId" is no fault, as the ids below raise the
        // default.
        if (next->is_number_integer() && !next->is_number_unsigned() && next->get<int64_t>() > 0 &&
            next->get<int64_t>() <= 0x7fffffff)
            store.nextId = next->get<int>();
        else if (next->is_number_unsigned() && next->get<uint64_t>() > 0 && next->get<uint64_t>() <= 0x7fffffff)
            store.nextId = next->get<int>();
        else
            problem = "has a \"nextId\" that is not a positive integer";
    }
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
            // Ids must be unique among pending entries only; a repeating notification may be in
            // the tray and pending under one id. The first entry with an id wins, and a malformed
            // one does not claim its id because the insert runs only after ReadEntry succeeds.
            if (wrong.empty() && std::string_view(listName) == "pending" && !ids.insert(n.Id).second)
                wrong = fmt::format("repeats the id {}", n.Id);
            if (!wrong.empty()) {
                // The index counts from 0 in the file's list, including entries that were left
                // out.
                if (problem.empty()) problem = fmt::format("has an entry {} of \"{}\" that {}", i, listName, wrong);
                continue;
            }
            out.push_back(std::move(n));
        }
    }
    for (const auto* list : {&store.pending, &store.delivered})
        for (const auto& n : *list) store.nextId = n.Id == INT32_MAX ? INT32_MAX : std::max(store.nextId, n.Id + 1);
    return store;
}

}  // namespace platform
