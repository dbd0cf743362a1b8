/*
 * Turns settings text into a JSON document and reads typed values out of it. Parse insists on an
 * object, warns about names it doesn't know and rewrites a relative remote source path. Section,
 * Number and Get then work on whatever document they are given and keep no state of their own. A
 * value that doesn't fit is logged at each read and replaced by the caller's fallback, so a bad
 * setting never stops a read.
 */
#include "platform/ServiceSettingsDocument.h"

#include <filesystem>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

// Shared by every lookup that finds no section. It lives as long as the process, so a reference to
// it stays valid.
const nlohmann::json& Empty() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

void LogRefused(const std::string& section, const std::string& key, const std::string& expected) {
    engine::Log::Error("Service settings: \"" + section + "." + key + "\" must be " + expected + "; the default is used");
}

// Holds bare pointers, which works because the table is filled from string literals.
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

// Joins the names for a log line, with name picking the text of an item: the messaging keys give
// "token, tokenDelaySeconds".
template <class List, class Name>
std::string OneOf(const List& list, Name name) {
    std::string text;
    for (const auto& item : list) text += (text.empty() ? "" : ", ") + std::string(name(item));
    return text;
}

// Only warns. The document is left as it is, and Parse still succeeds.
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
        // There are no keys to check in such a value, and Section treats it as an empty object,
        // which is why the defaults apply.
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
    // An absolute path already means the same file from any folder.
    if (file.is_absolute()) return;
    *source = (std::filesystem::path(path).parent_path() / file).lexically_normal().string();
}

}  // namespace

std::optional<nlohmann::json> ServiceSettingsDocument::Parse(const std::string& text, const std::string& path) {
    std::string why;
    std::optional<nlohmann::json> doc = engine::JsonText::Parse(text, &why);
    if (!doc || !doc->is_object()) {
        // A document that exists here parsed well but is, say, a list or a number; without one,
        // why tells what broke the parse.
        engine::Log::Error("Service settings " + path + " is not " + (doc ? "a JSON object" : "valid JSON " + why));
        return std::nullopt;
    }
    ReportUnknown(path, *doc);
    ResolvePaths(path, *doc);
    return doc;
}

// The result refers into doc or to the shared empty object, so doc must outlive it and must not be
// a temporary. A section of another type counts as absent.
const nlohmann::json& ServiceSettingsDocument::Section(const nlohmann::json& doc, const std::string& name) {
    auto it = doc.find(name);
    return it != doc.end() && it->is_object() ? *it : Empty();
}

double ServiceSettingsDocument::Number(const nlohmann::json& doc, const std::string& section, const std::string& key, double fallback, double minimum,
                               double maximum) {
    const nlohmann::json& s = Section(doc, section);
    auto it = s.find(key);
    if (it == s.end()) return fallback;
    // Whole numbers count as well as fractions, and both limits are inclusive. A value of another
    // type or outside the limits falls through to the log line below.
    if (it->is_number()) {
        const double v = it->get<double>();
        if (v >= minimum && v <= maximum) return v;
    }
    // A maximum at the top of the double range means no upper limit, so the message leaves it out
    // instead of printing a huge number. With a minimum of 0 and no maximum it names only the
    // minimum; with no limit on either side it asks just for a number.
    const bool unbounded = maximum >= std::numeric_limits<double>::max();
    LogRefused(section, key,
               unbounded && minimum <= std::numeric_limits<double>::lowest() ? std::string("a number")
               : unbounded ? fmt::format("a number of at least {}", minimum)
                           : fmt::format("a number from {} to {}", minimum, maximum));
    return fallback;
}

template <class T>
T ServiceSettingsDocument::Get(const nlohmann::json& doc, const std::string& section, const std::string& key, const T& fallback) {
    const nlohmann::json& s = Section(doc, section);
    auto it = s.find(key);
    if (it == s.end()) return fallback;
    // A value of another JSON type, or a number outside what T holds, is named and not used.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) return it->template get<bool>();
        LogRefused(section, key, "true or false");
    } else if constexpr (std::is_integral_v<T>) {
        // The limits of int are exact as doubles, so the comparison below loses nothing at the
        // edges. A wider integer type would not have that guarantee.
        const double lo = static_cast<double>(std::numeric_limits<T>::min());
        const double hi = static_cast<double>(std::numeric_limits<T>::max());
        // The range is tested before the conversion to T, which would otherwise narrow the value:
        // with a 32-bit int, 3000000000 is refused and the fallback used. A value written as 3.0
        // is refused too, since JSON stores it as floating point.
        if (it->is_number_integer() && it->template get<double>() >= lo && it->template get<double>() <= hi)
            return it->template get<T>();
        LogRefused(section, key, "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                                     std::to_string(std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        // Number does its own logging and fallback. The limits span all finite doubles, so only a
        // value of another type can be refused.
        return static_cast<T>(Number(doc, section, key, fallback, std::numeric_limits<double>::lowest(),
                                     std::numeric_limits<double>::max()));
    } else {
        if (it->is_string()) return it->template get<T>();
        LogRefused(section, key, "a text");
    }
    return fallback;
}

// These are the only types callers in other source files can link against. ServiceSettings::Get
// forwards to them, so both lists must cover the same types.
template bool ServiceSettingsDocument::Get<bool>(const nlohmann::json&, const std::string&, const std::string&, const bool&);
template int ServiceSettingsDocument::Get<int>(const nlohmann::json&, const std::string&, const std::string&, const int&);
template double ServiceSettingsDocument::Get<double>(const nlohmann::json&, const std::string&, const std::string&, const double&);
template std::string ServiceSettingsDocument::Get<std::string>(const nlohmann::json&, const std::string&, const std::string&,
                                                             const std::string&);

}  // namespace platform
