#pragma once
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace platform {

// Settings of the desktop stand-ins for the outside SDKs, from one JSON file (host setting
// `--services FILE`): one object per stand-in ("remote", "analytics", "social", "messaging",
// "notifications", "ads", "review", "android"). A missing file or section means defaults.
class ServiceSettings {
public:
    // Reads the file; a malformed one is logged and leaves the defaults in place. Returns false then.
    // A section that is not an object is logged and stands as empty.
    static bool Load(const std::string& path);
    // The same for text already read; path only names it in the lines.
    static bool LoadText(const std::string& text, const std::string& path);
    static void Set(const nlohmann::json& all) { settings = all.is_object() ? all : nlohmann::json::object(); }
    static void Reset() { settings = nlohmann::json::object(); }
    // The stand-in's section, or an empty object.
    static const nlohmann::json& Section(const std::string& name);
    // A value of a section, or the fallback when absent; a value of another JSON type, or a number
    // outside what T holds, is logged and the fallback used.
    template <class T>
    static T Get(const std::string& section, const std::string& key, const T& fallback) {
        const nlohmann::json& s = Section(section);
        auto it = s.find(key);
        if (it == s.end()) return fallback;
        if constexpr (std::is_same_v<T, bool>) {
            if (it->is_boolean()) return it->template get<bool>();
            return Refuse(section, key, "true or false", fallback);
        } else if constexpr (std::is_integral_v<T>) {
            const double lo = static_cast<double>(std::numeric_limits<T>::min());
            const double hi = static_cast<double>(std::numeric_limits<T>::max());
            if (it->is_number_integer() && it->template get<double>() >= lo && it->template get<double>() <= hi)
                return it->template get<T>();
            return Refuse(section, key, "a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                                            " to " + std::to_string(std::numeric_limits<T>::max()), fallback);
        } else if constexpr (std::is_floating_point_v<T>) {
            return Number(section, key, fallback, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
        } else {
            if (it->is_string()) return it->template get<T>();
            return Refuse(section, key, "a text", fallback);
        }
    }
    // A number of a section from minimum to maximum, or the fallback (with a line saying the range
    // when the value is of another type or out of it).
    static double Number(const std::string& section, const std::string& key, double fallback, double minimum,
                         double maximum);

private:
    template <class T>
    static T Refuse(const std::string& section, const std::string& key, const std::string& expected, const T& fallback) {
        LogRefused(section, key, expected);
        return fallback;
    }
    static void LogRefused(const std::string& section, const std::string& key, const std::string& expected);

    static inline nlohmann::json settings = nlohmann::json::object();
};

}  // namespace platform
