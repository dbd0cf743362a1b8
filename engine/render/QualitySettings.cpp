/*
 * Holds the ordered quality levels with the index of the current one, and tracks the sample count
 * in use apart from the level's own setting. Load checks a whole JSON document before it swaps
 * anything in, and LoadFile reads and parses a file for it. SetQualityLevel can put off a change
 * of multisampling, which ApplyPendingChanges later carries out. Such changes raise the version
 * that renderers compare. The list is never empty, which the index clamping and CurrentLevel rely
 * on.
 */
#include "engine/render/QualitySettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"

namespace engine {

QualitySettings& QualitySettings::Current() { return EngineContext::Current().Part<QualitySettings>(); }

QualitySettings::QualitySettings() {
    // Multisampling only at High, and there 4 samples: what it costs is mostly the multisampled
    // target's resolve and copy, whatever the count (2 samples cost 88-96% of what 4 cost on a still
    // image, Planets and Neon at 540x1170), while 4 are what keep a thin highlight from breaking into
    // steps.
    levels = {{"Low", 0.5f, 0}, {"Medium", 0.75f, 0}, {"High", 1.0f, 4}};
    // Index of "High" in the list above, so the two must change together. The sample count starts
    // equal to that level's, so nothing is pending.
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
    // Levels are collected here and moved in after the last check, so an error in any entry or in
    // "default" leaves the old list, index and version as they were.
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
            // Clamped as a double before narrowing: 3 becomes 2 and 0 becomes 0.1, without an
            // error.
            level.renderScale = static_cast<float>(std::clamp(item["renderScale"].get<double>(), 0.1, 2.0));
        }
        if (item.contains("antiAliasing")) {
            const auto& aa = item["antiAliasing"];
            int samples = -1;
            // -1 is not an accepted count, so a value ToInteger refuses fails the test below. 1
            // passes and means the same as 0, since Samples maps both to 1.
            if (!ToInteger(aa, samples)) samples = -1;
            if (samples != 0 && samples != 1 && samples != 2 && samples != 4 && samples != 8) {
                error = fmt::format("quality settings: levels[{}] \"antiAliasing\" must be 0, 2, 4 or 8", i);
                return false;
            }
            level.antiAliasing = samples;
        }
        parsed.push_back(std::move(level));
    }
    // Without "default" the last level is chosen: three levels give index 2.
    int defaultLevel = static_cast<int>(parsed.size()) - 1;
    if (settings.contains("default")) {
        const auto& d = settings["default"];
        int index = -1;
        if (!ToInteger(d, index) || index < 0 || index >= static_cast<int>(parsed.size())) {
            error = fmt::format("quality settings: \"default\" must be a level index 0..{}", parsed.size() - 1);
            return false;
        }
        defaultLevel = index;
    }
    levels = std::move(parsed);
    current = defaultLevel;
    appliedAntiAliasing = Samples(CurrentLevel().antiAliasing);
    ++version;
    return true;
}

bool QualitySettings::LoadFile(const std::string& path, std::string& error) {
    std::string why;
    std::optional<std::string> bytes = FileUtil::Read(path, &why);
    if (!bytes) {
        error = fmt::format("{}: {}", path, why);
        return false;
    }
    std::optional<nlohmann::json> parsed = JsonText::Parse(*bytes, &why);
    if (!parsed) {
        error = fmt::format("{}: not valid JSON {}", path, why);
        return false;
    }
    const nlohmann::json& settings = *parsed;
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
    // When put off, going from High to Low gives render scale 0.5 at once, while
    // AntiAliasingSamples stays at 4 until ApplyPendingChanges.
    if (applyExpensiveChanges) appliedAntiAliasing = Samples(CurrentLevel().antiAliasing);
    ++version;
}

void QualitySettings::IncreaseLevel(bool applyExpensiveChanges) {
    // The check keeps a step past the top from reaching SetQualityLevel, which would log a
    // warning.
    if (current + 1 < LevelCount()) SetQualityLevel(current + 1, applyExpensiveChanges);
}

void QualitySettings::DecreaseLevel(bool applyExpensiveChanges) {
    if (current > 0) SetQualityLevel(current - 1, applyExpensiveChanges);
}

void QualitySettings::ApplyPendingChanges() {
    const int samples = Samples(CurrentLevel().antiAliasing);
    // The version moves only on a real difference; raising it on every call would ask for another
    // rebuild after each rebuild.
    if (samples != appliedAntiAliasing) {
        appliedAntiAliasing = samples;
        ++version;
    }
}

} // namespace engine
