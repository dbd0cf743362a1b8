#include "engine/render/QualitySettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"

namespace engine {

QualitySettings& QualitySettings::Current() { return EngineContext::Current().Part<QualitySettings>(); }

QualitySettings::QualitySettings() {
    levels = {{"Low", 0.5f, 0}, {"Medium", 0.75f, 0}, {"High", 1.0f, 4}};
    current = 2;
    appliedAntiAliasing = Samples(levels[2].antiAliasing);
}

std::vector<std::string> QualitySettings::Names() const {
    std::vector<std::string> names;
    for (const Level& l : levels) names.push_back(l.name);
    return names;
}

bool QualitySettings::Load(const nlohmann::json& settings, std::string& error) {
    if (!settings.is_object() || !settings.contains("levels") || !settings["levels"].is_array()) {
        error = "quality settings: expected an object with a \"levels\" array";
        return false;
    }
    const auto& list = settings["levels"];
    if (list.empty()) {
        error = "quality settings: \"levels\" is empty";
        return false;
    }
    std::vector<Level> parsed;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& item = list[i];
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            item["name"].get<std::string>().empty()) {
            error = fmt::format("quality settings: levels[{}] needs a non-empty \"name\"", i);
            return false;
        }
        Level level;
        level.name = item["name"].get<std::string>();
        if (item.contains("renderScale")) {
            if (!item["renderScale"].is_number()) {
                error = fmt::format("quality settings: levels[{}] \"renderScale\" must be a number", i);
                return false;
            }
            level.renderScale = std::clamp(item["renderScale"].get<float>(), 0.1f, 2.0f);
        }
        if (item.contains("antiAliasing")) {
            const auto& aa = item["antiAliasing"];
            const int samples = aa.is_number_integer() ? aa.get<int>() : -1;
            if (samples != 0 && samples != 1 && samples != 2 && samples != 4 && samples != 8) {
                error = fmt::format("quality settings: levels[{}] \"antiAliasing\" must be 0, 2, 4 or 8", i);
                return false;
            }
            level.antiAliasing = samples;
        }
        parsed.push_back(std::move(level));
    }
    int defaultLevel = static_cast<int>(parsed.size()) - 1;
    if (settings.contains("default")) {
        const auto& d = settings["default"];
        if (!d.is_number_integer() || d.get<int>() < 0 || d.get<int>() >= static_cast<int>(parsed.size())) {
            error = fmt::format("quality settings: \"default\" must be a level index 0..{}", parsed.size() - 1);
            return false;
        }
        defaultLevel = d.get<int>();
    }
    levels = std::move(parsed);
    current = defaultLevel;
    appliedAntiAliasing = Samples(CurrentLevel().antiAliasing);
    ++version;
    return true;
}

bool QualitySettings::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("{}: cannot open file", path);
        return false;
    }
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded()) {
        error = fmt::format("{}: not valid JSON", path);
        return false;
    }
    std::string reason;
    if (!Load(settings, reason)) {
        error = fmt::format("{}: {}", path, reason);
        return false;
    }
    return true;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    const int clamped = std::clamp(index, 0, LevelCount() - 1);
    if (clamped != index) {
        Log::Warning(fmt::format("QualitySettings: level {} out of range 0..{}, using {}", index,
                                       LevelCount() - 1, clamped));
    }
    if (clamped == current) return;
    current = clamped;
    if (applyExpensiveChanges) appliedAntiAliasing = Samples(CurrentLevel().antiAliasing);
    ++version;
}

void QualitySettings::IncreaseLevel(bool applyExpensiveChanges) {
    if (current + 1 < LevelCount()) SetQualityLevel(current + 1, applyExpensiveChanges);
}

void QualitySettings::DecreaseLevel(bool applyExpensiveChanges) {
    if (current > 0) SetQualityLevel(current - 1, applyExpensiveChanges);
}

void QualitySettings::ApplyPendingChanges() {
    const int samples = Samples(CurrentLevel().antiAliasing);
    if (samples != appliedAntiAliasing) {
        appliedAntiAliasing = samples;
        ++version;
    }
}

} // namespace engine
