#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// The stand-ins' settings as a JSON document, apart from whose they are (ServiceSettings keeps the
// installed services' one): the file read and checked (unknown sections and keys named, a relative
// "remote.source" taken from the file's folder), and values read from it with their type and range.
class ServiceSettingsDocument {
public:
    // The settings in text; path only names it in the lines. Invalid JSON or anything but an object
    // is logged and none comes back.
    [[nodiscard]] static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& path);
    // The section of doc, or an empty object.
    static const nlohmann::json& Section(const nlohmann::json& doc, const std::string& name);
    // A value of a section, or the fallback when absent; a value of another JSON type, or a number
    // outside what T holds, is logged and the fallback used. T is bool, int, double or std::string.
    template <class T>
    static T Get(const nlohmann::json& doc, const std::string& section, const std::string& key, const T& fallback);
    // A number of a section from minimum to maximum, or the fallback (with a line saying the range
    // when the value is of another type or out of it).
    static double Number(const nlohmann::json& doc, const std::string& section, const std::string& key,
                         double fallback, double minimum, double maximum);
};

}  // namespace platform
