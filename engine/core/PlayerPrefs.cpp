#include "engine/core/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/EngineContext.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

std::string PlayerPrefs::FilePath() { return FileUtil::Join(Application::PersistentDataPath(), "prefs.json"); }

PlayerPrefs::State& PlayerPrefs::S() { return EngineContext::Current().prefs; }

void PlayerPrefs::Unload() {
    State& s = S();
    s.values.clear();
    s.loaded = false;
}

std::map<std::string, PlayerPrefs::Value>& PlayerPrefs::Values() {
    State& s = S();
    if (s.loaded) return s.values;
    s.loaded = true;
    std::map<std::string, Value>& values = s.values;
    values.clear();
    std::string path = FilePath();
    if (!FileUtil::Exists(path)) return values;
    auto bytes = FileUtil::Read(path);
    std::string problem;
    std::map<std::string, Value> read;
    if (!bytes) {
        problem = "cannot be read";
    } else {
        json doc = json::parse(*bytes, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            problem = "is not a JSON object";
        } else {
            for (auto& [key, entry] : doc.items()) {
                if (entry.is_object() && entry.size() == 1 && entry.contains("int") && entry["int"].is_number_integer()) {
                    read[key] = static_cast<int32_t>(entry["int"].get<int64_t>());
                } else if (entry.is_object() && entry.size() == 1 && entry.contains("float") && entry["float"].is_number()) {
                    read[key] = entry["float"].get<float>();
                } else if (entry.is_object() && entry.size() == 1 && entry.contains("string") && entry["string"].is_string()) {
                    read[key] = entry["string"].get<std::string>();
                } else {
                    problem = "has a bad entry \"" + key + "\"";
                    break;
                }
            }
        }
    }
    if (problem.empty()) {
        values = std::move(read);
        return values;
    }
    std::string aside = FileUtil::KeepAside(path);
    Log::Error("Preference file " + path + " " + problem + "; kept aside as " +
               (aside.empty() ? std::string("(could not move it)") : aside) + ", starting with empty preferences");
    return values;
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    const auto& values = Values();
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const auto& values = Values();
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& values = Values();
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Values()[key] = value; }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Values()[key] = value; }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Values()[key] = value; }

bool PlayerPrefs::HasKey(const std::string& key) {
    return Values().count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Values().erase(key);
}

void PlayerPrefs::DeleteAll() {
    Values().clear();
}

bool PlayerPrefs::Save() {
    json doc = json::object();
    for (auto& [key, value] : Values()) {
        if (auto* i = std::get_if<int32_t>(&value)) doc[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value)) doc[key] = {{"float", *f}};
        else doc[key] = {{"string", std::get<std::string>(value)}};
    }
    std::string error;
    if (!FileUtil::WriteAtomic(FilePath(), doc.dump(1), &error)) {
        Log::Error("Cannot save preferences: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
