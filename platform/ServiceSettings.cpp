#include "platform/ServiceSettings.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

nlohmann::json& Settings() {
    static nlohmann::json settings = nlohmann::json::object();
    return settings;
}

struct KnownSection {
    const char* name;
    std::vector<const char*> keys;
};

// Every key a stand-in reads. A misspelt key would otherwise be ignored and its default used
// without a word; a stand-in that reads a new key adds it here.
const std::vector<KnownSection>& KnownSections() {
    static const std::vector<KnownSection> sections = {
        {"remote", {"source", "values", "latencySeconds", "fetchTimeoutSeconds", "httpTimeoutSeconds",
                    "defaultThrottleSeconds", "dependencies", "dependencyCheckFails"}},
        {"analytics", {"echo"}},
        {"social", {"echo", "initDelaySeconds", "failInit"}},
        {"messaging", {"token", "tokenDelaySeconds"}},
        {"notifications", {"denyPermission", "pendingListFrames"}},
        {"ads", {"initDelaySeconds", "fill", "latencySeconds", "placements"}},
        {"mobileAds", {"fill", "failMessage", "latencySeconds", "creatives", "units"}},
        {"review", {"enabled", "min_days_between_requests", "max_requests", "min_days_since_first_use"}},
        {"android", {"activity", "package"}},
    };
    return sections;
}

template <class List, class Name>
std::string OneOf(const List& list, Name name) {
    std::string text;
    for (const auto& item : list) text += (text.empty() ? "" : ", ") + std::string(name(item));
    return text;
}

void ReportUnknown(const std::string& path, const nlohmann::json& doc) {
    const auto& sections = KnownSections();
    for (const auto& [name, value] : doc.items()) {
        const KnownSection* known = nullptr;
        for (const KnownSection& s : sections)
            if (name == s.name) known = &s;
        if (!known) {
            engine::Log::Warning("Service settings " + path + ": unknown section \"" + name + "\" is ignored (expected " +
                                 OneOf(sections, [](const KnownSection& s) { return s.name; }) + ")");
            continue;
        }
        if (!value.is_object()) {
            engine::Log::Warning("Service settings " + path + ": \"" + name + "\" is not an object; its defaults apply");
            continue;
        }
        for (const auto& [key, ignored] : value.items()) {
            bool found = false;
            for (const char* k : known->keys) found = found || key == k;
            if (!found)
                engine::Log::Warning("Service settings " + path + ": unknown key \"" + name + "." + key +
                                     "\" is ignored (expected " + OneOf(known->keys, [](const char* k) { return k; }) + ")");
        }
    }
}

// A file path inside the settings names a file beside the settings file, wherever the run started.
void ResolvePaths(const std::string& path, nlohmann::json& doc) {
    auto remote = doc.find("remote");
    if (remote == doc.end() || !remote->is_object()) return;
    auto source = remote->find("source");
    if (source == remote->end() || !source->is_string()) return;
    const std::string location = source->get<std::string>();
    if (location.empty() || location.find("://") != std::string::npos) return;
    const std::filesystem::path file(location);
    if (file.is_absolute()) return;
    *source = (std::filesystem::path(path).parent_path() / file).lexically_normal().string();
}

}  // namespace

void ServiceSettings::Set(const nlohmann::json& all) { Settings() = all.is_object() ? all : nlohmann::json::object(); }

void ServiceSettings::Reset() { Settings() = nlohmann::json::object(); }

bool ServiceSettings::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Error("Service settings " + path + (std::filesystem::exists(path, ec) ? " is not a file" : " does not exist") +
                           "; give --services an existing JSON file");
        return false;
    }
    auto bytes = engine::FileUtil::Read(path);
    if (!bytes) {
        engine::Log::Error("Service settings " + path + " cannot be read");
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Service settings " + path + " is not a JSON object");
        return false;
    }
    ReportUnknown(path, doc);
    ResolvePaths(path, doc);
    Settings() = std::move(doc);
    return true;
}

const nlohmann::json& ServiceSettings::Section(const std::string& name) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& settings = Settings();
    auto it = settings.find(name);
    return it != settings.end() && it->is_object() ? *it : empty;
}

template <class T>
T ServiceSettings::Get(const std::string& section, const std::string& key, const T& fallback) {
    const nlohmann::json& s = Section(section);
    auto it = s.find(key);
    if (it == s.end()) return fallback;
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

template bool ServiceSettings::Get<bool>(const std::string&, const std::string&, const bool&);
template int ServiceSettings::Get<int>(const std::string&, const std::string&, const int&);
template double ServiceSettings::Get<double>(const std::string&, const std::string&, const double&);
template std::string ServiceSettings::Get<std::string>(const std::string&, const std::string&, const std::string&);

}  // namespace platform
