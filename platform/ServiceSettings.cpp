#include "platform/ServiceSettings.h"

#include <fmt/format.h>

#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace platform {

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
    settings = std::move(*doc);
    return true;
}

const nlohmann::json& ServiceSettings::Section(const std::string& name) {
    static const nlohmann::json empty = nlohmann::json::object();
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

void ServiceSettings::LogRefused(const std::string& section, const std::string& key, const std::string& expected) {
    engine::Log::Error("Service settings: \"" + section + "." + key + "\" must be " + expected + "; the default is used");
}

}  // namespace platform
