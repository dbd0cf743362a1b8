/*
 * Static access to the settings document that the installed services own. Load reads a file and
 * passes its text to LoadText, which has it parsed and then stored. The readers look the document
 * up again on each call and leave types, ranges and fallbacks to ServiceSettingsDocument, so the
 * same call can answer differently once other services are installed.
 */
#include "platform/ServiceSettings.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Assert.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/ServiceSettingsDocument.h"

namespace platform {

namespace {

// Static because Section hands out references into the document; a temporary would leave them
// dangling.
const nlohmann::json& NoSettings() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// The installed services' settings: each run's stand-ins start from their own.
nlohmann::json* Installed() {
    return PlatformServices::IsInstalled() ? &DesktopPlatformServices::Current().SettingsDocument() : nullptr;
}

const nlohmann::json& Settings() {
    const nlohmann::json* installed = Installed();
    return installed ? *installed : NoSettings();
}

// Replaces the whole document and merges nothing, so references that Section returned from the old
// one must not be used afterwards.
void Store(nlohmann::json doc) {
    nlohmann::json* installed = Installed();
    if (PELLAR_ASSERT(installed, "service settings are given while no platform services are installed; make the "
                                 "run's services first"))
        *installed = std::move(doc);
}

}  // namespace

// Anything but an object, null included, clears the settings. Unlike LoadText, this neither
// reports unknown keys nor resolves a relative path.
void ServiceSettings::Set(const nlohmann::json& all) { Store(all.is_object() ? all : nlohmann::json::object()); }

bool ServiceSettings::Load(const std::string& path) {
    std::error_code ec;
    // The error_code overloads report failure without throwing. A folder is refused here too, and
    // the second query only picks the wording.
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
    std::optional<nlohmann::json> doc = ServiceSettingsDocument::Parse(text, path);
    if (!doc) return false;
    Store(std::move(*doc));
    return true;
}

const nlohmann::json& ServiceSettings::Section(const std::string& name) {
    return ServiceSettingsDocument::Section(Settings(), name);
}

double ServiceSettings::Number(const std::string& section, const std::string& key, double fallback, double minimum,
                               double maximum) {
    return ServiceSettingsDocument::Number(Settings(), section, key, fallback, minimum, maximum);
}

template <class T>
T ServiceSettings::Get(const std::string& section, const std::string& key, const T& fallback) {
    return ServiceSettingsDocument::Get<T>(Settings(), section, key, fallback);
}

// The template body is visible only in this source file, so a further type needs a line here and
// one in ServiceSettingsDocument.cpp, or callers fail to link.
template bool ServiceSettings::Get<bool>(const std::string&, const std::string&, const bool&);
template int ServiceSettings::Get<int>(const std::string&, const std::string&, const int&);
template double ServiceSettings::Get<double>(const std::string&, const std::string&, const double&);
template std::string ServiceSettings::Get<std::string>(const std::string&, const std::string&, const std::string&);

}  // namespace platform
