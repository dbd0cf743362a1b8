#include "platform/ServiceSettings.h"

#include <filesystem>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Assert.h"
#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "platform/DesktopPlatformServices.h"

namespace platform {

namespace {

const nlohmann::json& Empty() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// The installed services' settings: each run's stand-ins start from their own.
nlohmann::json* Installed() {
    return PlatformServices::IsInstalled() ? &DesktopPlatformServices::Current().SettingsDocument() : nullptr;
}

const nlohmann::json& Settings() {
    const nlohmann::json* installed = Installed();
    return installed ? *installed : Empty();
}

void Store(nlohmann::json doc) {
    nlohmann::json* installed = Installed();
    if (PELLAR_ASSERT(installed, "service settings are given while no platform services are installed; make the "
                                 "run's services first"))
        *installed = std::move(doc);
}

void LogRefused(const std::string& section, const std::string& key, const std::string& expected) {
    engine::Log::Error("Service settings: \"" + section + "." + key + "\" must be " + expected + "; the default is used");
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

void ServiceSettings::Set(const nlohmann::json& all) { Store(all.is_object() ? all : nlohmann::json::object()); }

bool ServiceSettings::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Error("Service settings " + path + (std::filesystem::exists(path, ec) ? " is not a file" : " does not exist") +
                           "; give --services an existing JSON file");
        return false;
    }
    std::string why;
    auto bytes = engine::FileUtil::Read(path, &why);
    if (!bytes) {
        engine::Log::Error("Service settings " + path + " " + why);
        return false;
    }
    return LoadText(*bytes, path);
}

bool ServiceSettings::LoadText(const std::string& text, const std::string& path) {
    std::string why;
    std::optional<nlohmann::json> doc = engine::JsonText::Parse(text, &why);
    if (!doc || !doc->is_object()) {
        engine::Log::Error("Service settings " + path + " is not " + (doc ? "a JSON object" : "valid JSON " + why));
        return false;
    }
    ReportUnknown(path, *doc);
    ResolvePaths(path, *doc);
    Store(std::move(*doc));
    return true;
}

const nlohmann::json& ServiceSettings::Section(const std::string& name) {
    const nlohmann::json& settings = Settings();
    auto it = settings.find(name);
    return it != settings.end() && it->is_object() ? *it : Empty();
}

double ServiceSettings::Number(const std::string& section, const std::string& key, double fallback, double minimum,
                               double maximum) {
    const nlohmann::json& s = Section(section);
    auto it = s.find(key);
    if (it == s.end()) return fallback;
    if (it->is_number()) {
        const double v = it->get<double>();
        if (v >= minimum && v <= maximum) return v;
    }
    const bool unbounded = maximum >= std::numeric_limits<double>::max();
    LogRefused(section, key,
               unbounded && minimum <= std::numeric_limits<double>::lowest() ? std::string("a number")
               : unbounded ? fmt::format("a number of at least {}", minimum)
                           : fmt::format("a number from {} to {}", minimum, maximum));
    return fallback;
}

template <class T>
T ServiceSettings::Get(const std::string& section, const std::string& key, const T& fallback) {
    const nlohmann::json& s = Section(section);
    auto it = s.find(key);
    if (it == s.end()) return fallback;
    // A value of another JSON type, or a number outside what T holds, is named and not used.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) return it->template get<bool>();
        LogRefused(section, key, "true or false");
    } else if constexpr (std::is_integral_v<T>) {
        const double lo = static_cast<double>(std::numeric_limits<T>::min());
        const double hi = static_cast<double>(std::numeric_limits<T>::max());
        if (it->is_number_integer() && it->template get<double>() >= lo && it->template get<double>() <= hi)
            return it->template get<T>();
        LogRefused(section, key, "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                                     std::to_string(std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(Number(section, key, fallback, std::numeric_limits<double>::lowest(),
                                     std::numeric_limits<double>::max()));
    } else {
        if (it->is_string()) return it->template get<T>();
        LogRefused(section, key, "a text");
    }
    return fallback;
}

template bool ServiceSettings::Get<bool>(const std::string&, const std::string&, const bool&);
template int ServiceSettings::Get<int>(const std::string&, const std::string&, const int&);
template double ServiceSettings::Get<double>(const std::string&, const std::string&, const double&);
template std::string ServiceSettings::Get<std::string>(const std::string&, const std::string&, const std::string&);

}  // namespace platform
