#include "platform/ServiceSettings.h"

#include <limits>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

nlohmann::json& Settings() {
    static nlohmann::json settings = nlohmann::json::object();
    return settings;
}

void LogRefused(const std::string& section, const std::string& key, const std::string& expected) {
    engine::Log::Error("Service settings: \"" + section + "." + key + "\" must be " + expected + "; the default is used");
}

}  // namespace

void ServiceSettings::Set(const nlohmann::json& all) { Settings() = all.is_object() ? all : nlohmann::json::object(); }

void ServiceSettings::Reset() { Settings() = nlohmann::json::object(); }

bool ServiceSettings::Load(const std::string& path) {
    std::string why;
    auto bytes = engine::FileUtil::Read(path, &why);
    if (!bytes) {
        engine::Log::Error("Service settings " + path + " " + why + "; the stand-ins use their defaults");
        return false;
    }
    return LoadText(*bytes, path);
}

bool ServiceSettings::LoadText(const std::string& text, const std::string& path) {
    std::string why;
    std::optional<nlohmann::json> doc = engine::JsonText::Parse(text, &why);
    if (!doc || !doc->is_object()) {
        engine::Log::Error("Service settings " + path + " is not " + (doc ? "a JSON object" : "valid JSON " + why) +
                           "; the stand-ins use their defaults");
        return false;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (!it->is_object())
            engine::Log::Error("Service settings " + path + ": the section \"" + it.key() +
                               "\" is not an object; that stand-in uses its defaults");
    Settings() = std::move(*doc);
    return true;
}

const nlohmann::json& ServiceSettings::Section(const std::string& name) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& settings = Settings();
    auto it = settings.find(name);
    return it != settings.end() && it->is_object() ? *it : empty;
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
