#include "platform/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

nlohmann::json& Settings() {
    static nlohmann::json settings = nlohmann::json::object();
    return settings;
}

}  // namespace

void ServiceSettings::Set(const nlohmann::json& all) { Settings() = all.is_object() ? all : nlohmann::json::object(); }

void ServiceSettings::Reset() { Settings() = nlohmann::json::object(); }

bool ServiceSettings::Load(const std::string& path) {
    auto bytes = engine::FileUtil::Read(path);
    if (!bytes) {
        engine::Log::Error("Service settings " + path + " cannot be read; the stand-ins use their defaults");
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Service settings " + path + " is not a JSON object; the stand-ins use their defaults");
        return false;
    }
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
