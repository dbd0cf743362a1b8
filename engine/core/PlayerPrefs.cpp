/*
 * Keeps typed preferences in a map held by the current engine context and converts that map to and
 * from a JSON object whose entries carry their type, such as {"volume": {"float": 0.5}}. Getters,
 * setters, deletes and Save fetch the map through Loaded(), which fills it from disk on the first
 * call; Parse checks what was read and Encode writes the same shape back. Changes stay in memory
 * until Save, so an Unload before it drops them. Nothing here locks.
 */
#include "engine/core/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/EngineContext.h"
#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {

using nlohmann::json;

std::string PlayerPrefs::FilePath() { return FileUtil::Join(Application::PersistentDataPath(), "prefs.json"); }

// Looked up on each call, so after a change of the current context the same calls work on that
// context's values and its own loaded flag.
PlayerPrefs::State& PlayerPrefs::S() { return EngineContext::Current().prefs; }

void PlayerPrefs::Unload() {
    State& s = S();
    s.values.clear();
    // Without this reset the emptied map would pass for loaded data, and a Save would write it
    // over the stored preferences.
    s.loaded = false;
}

// The returned problem starts with a verb because Loaded() puts it after the file's path in a log
// line. Entries are added to the given map without clearing it, and those read before a failure
// stay there.
std::string PlayerPrefs::Parse(std::string_view bytes, Values& read, std::vector<std::string>* badEntries) {
    std::string why;
    std::optional<json> parsed = JsonText::Parse(bytes, &why);
    if (!parsed) return "is not valid JSON " + why;
    if (!parsed->is_object()) return "is not a JSON object";
    // Exactly one member is required, so an entry's type is never ambiguous: {"int": 1, "float":
    // 2} matches no branch and counts as bad.
    auto one = [](const json& entry, const char* kind) { return entry.is_object() && entry.size() == 1 && entry.contains(kind); };
    for (auto& [key, entry] : parsed->items()) {
        // Only values the setters could have stored: a whole number beyond 32 bits or a number
        // beyond the float range is damage, not a value to wrap or round to infinity.
        if (one(entry, "int") && entry["int"].is_number_integer() && entry["int"].get<double>() >= INT32_MIN &&
            entry["int"].get<double>() <= INT32_MAX) {
            // The range test ran on a double, which holds both 32-bit limits exactly, so this cast
            // cannot wrap: 2147483647 gets here, 2147483648 does not.
            read[key] = static_cast<int32_t>(entry["int"].get<int64_t>());
        } else if (one(entry, "float") && entry["float"].is_number() &&
                   std::abs(entry["float"].get<double>()) <= std::numeric_limits<float>::max()) {
            // Whole numbers are accepted too: {"float": 2} reads as 2.0f.
            read[key] = static_cast<float>(entry["float"].get<double>());
        } else if (one(entry, "string") && entry["string"].is_string()) {
            read[key] = entry["string"].get<std::string>();
        } else if (badEntries) {
            badEntries->push_back(key);
        } else {
            return "has a bad entry \"" + key + "\"";
        }
    }
    return "";
}

std::string PlayerPrefs::Encode(const Values& values) {
    json doc = json::object();
    for (auto& [key, value] : values) {
        // The double braces build an object with one member, {"int": 5} for 5, which is the shape
        // Parse accepts. A new alternative in Value needs its own branch here, since the last one
        // throws for anything but a string.
        if (auto* i = std::get_if<int32_t>(&value)) doc[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value)) doc[key] = {{"float", *f}};
        else doc[key] = {{"string", std::get<std::string>(value)}};
    }
    return JsonText::Dump(doc, 1);
}

PlayerPrefs::Values& PlayerPrefs::Loaded() {
    State& s = S();
    Values& values = s.values;
    if (s.loaded) return values;
    // Set before the file is touched, so a failed read is not repeated, or logged again, by each
    // later call.
    s.loaded = true;
    values.clear();
    std::string path = FilePath();
    FileUtil::RemoveStaleTemporaries(path);
    if (!FileUtil::Exists(path)) return values;
    std::string problem;
    auto bytes = FileUtil::Read(path, &problem);
    // A folder or a device in its place is no damaged file of ours: leave it where it is. A regular
    // file past the read bound is damage like any other, kept aside so the next save cannot take it.
    if (!bytes && !FileUtil::CheckRegular(path, nullptr, std::numeric_limits<size_t>::max())) {
        Log::Error("Preference file " + path + " " + problem + "; starting with empty preferences");
        return values;
    }
    Values read;
    std::vector<std::string> bad;
    // When the read itself failed, problem already holds its reason and control falls through to
    // the last block, which keeps the file aside.
    if (bytes) problem = Parse(*bytes, read, &bad);
    if (problem.empty() && bad.empty()) {
        values = std::move(read);
        return values;
    }
    if (problem.empty()) {
        // One bad entry costs only itself: the others are kept, the file as it was is kept aside.
        std::string names;
        for (const std::string& key : bad) names += (names.empty() ? "\"" : ", \"") + Utf8::Excerpt(key) + "\"";
        std::string aside = FileUtil::KeepAside(path);
        // The count is taken from read before it is moved into values below; after the move it
        // would no longer be reliable.
        Log::Error("Preference file " + path + " has " + (bad.size() == 1 ? "a bad entry " : "bad entries ") + names +
                   "; the other " + std::to_string(read.size()) + " are kept, the file kept aside as " +
                   (aside.empty() ? std::string("(could not move it)") : aside));
        values = std::move(read);
        return values;
    }
    std::string aside = FileUtil::KeepAside(path);
    Log::Error("Preference file " + path + " " + problem + "; kept aside as " +
               (aside.empty() ? std::string("(could not move it)") : aside) + ", starting with empty preferences");
    return values;
}

// The stored type must match exactly, with no conversion: after SetFloat("x", 3.0f), GetInt("x",
// 7) returns 7. The other getters follow the same rule.
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    Values& values = Loaded();
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    Values& values = Loaded();
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    Values& values = Loaded();
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

namespace {
// Keys and texts are stored as JSON, which holds UTF-8 only.
std::string StoredText(const std::string& text, const char* what) {
    if (Utf8::IsValid(text)) return text;
    std::string fixed = Utf8::Repair(text);
    Log::Warning(std::string("Preferences: a ") + what + " that is not UTF-8 is stored as \"" + fixed + "\"");
    return fixed;
}
}  // namespace

// Replaces the type along with the value, so a key that held a float reads as its default through
// GetFloat afterwards.
void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    Values& values = Loaded();
    values[StoredText(key, "key")] = value;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Values& values = Loaded();
    // JSON has no infinity or NaN: the file would hold null and the next start would refuse it.
    if (!std::isfinite(value)) {
        Log::Error("Preferences: \"" + Utf8::Excerpt(key) + "\" is not set to " + std::to_string(value) +
                   "; only finite numbers can be stored");
        // An earlier value under this key stays as it was.
        return;
    }
    values[StoredText(key, "key")] = value;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Values& values = Loaded();
    values[StoredText(key, "key")] = StoredText(value, "text");
}

// True for a value of whichever type, so a getter of another type can still return its default for
// the same key.
bool PlayerPrefs::HasKey(const std::string& key) {
    Values& values = Loaded();
    return values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Values& values = Loaded();
    values.erase(key);
}

// Loading comes first even though the result is discarded: it sets the loaded flag, without which
// the next call would read the old values back from the file.
void PlayerPrefs::DeleteAll() {
    Values& values = Loaded();
    values.clear();
}

// Going through Loaded() means a Save before any other use writes back what the file held, not an
// empty map. On failure the values stay in memory, so the call can be repeated.
bool PlayerPrefs::Save() {
    Values& values = Loaded();
    std::string error;
    if (!FileUtil::WriteAtomic(FilePath(), Encode(values), &error)) {
        Log::Error("Cannot save preferences: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
