#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Settings of the desktop stand-ins for the outside SDKs, from one JSON file (host setting
// `--services FILE`): one object per stand-in ("remote", "analytics", "social", "messaging",
// "notifications", "ads", "review", "android"). A missing file or section means defaults.
// They are the installed services object's (DesktopPlatformServices), so each run starts from none:
// give them after making the run's services and before the first use of a stand-in. With no services
// installed every section reads empty, and giving settings is a programmer error.
class ServiceSettings {
public:
    // Reads the file; a missing, unreadable or malformed one is logged, the settings stay as they
    // were and the result is false (a run stops then). Unknown sections and keys are logged; a
    // relative "remote.source" path is taken from the settings file's folder.
    static bool Load(const std::string& path);
    // The same for text already read; path only names it in the lines.
    static bool LoadText(const std::string& text, const std::string& path);
    static void Set(const nlohmann::json& all);
    // The stand-in's section, or an empty object.
    static const nlohmann::json& Section(const std::string& name);
    // A value of a section, or the fallback when absent; a value of another JSON type, or a number
    // outside what T holds, is logged and the fallback used. T is bool, int,
    // double or std::string (instantiated in ServiceSettings.cpp, so callers need not parse the JSON
    // library).
    template <class T>
    static T Get(const std::string& section, const std::string& key, const T& fallback);
    // A number of a section from minimum to maximum, or the fallback (with a line saying the range
    // when the value is of another type or out of it).
    static double Number(const std::string& section, const std::string& key, double fallback, double minimum,
                         double maximum);
};

}  // namespace platform
