/*
 * Stamps the given fields with frame and time, appends them as one line and hands the stamped
 * object back.
 */
#include "platform/analytics/JsonLinesFile.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace platform {

nlohmann::json JsonLinesFile::Append(const nlohmann::json& fields) {
    nlohmann::json line = nlohmann::json::object();
    line["frame"] = engine::Time::FrameCount();
    line["time"] = engine::Clock::Now().ToString();
    // Copied after the stamps, so an input field named "frame" or "time" replaces the stamp.
    for (auto& [key, value] : fields.items()) line[key] = value;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << engine::JsonText::Dump(line) << '\n';
    // The stream test covers a failed open as well as a failed write.
    if (!out && !failureLogged) {
        failureLogged = true;
        engine::Log::Warning("Cannot append to " + path + "; calls are kept in memory only");
    }
    return line;
}

}  // namespace platform
