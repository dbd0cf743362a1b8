#include "platform/ServiceSettings.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace platform {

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
    settings = std::move(doc);
    return true;
}

const nlohmann::json& ServiceSettings::Section(const std::string& name) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = settings.find(name);
    return it != settings.end() && it->is_object() ? *it : empty;
}

}  // namespace platform
