/*
 * Turns a file or a text into a JSON value, with Read handing its bytes on to Parse. Each failure
 * is reported once, where it is found, so callers just stop on an empty result.
 */
#include "engine/assets/JsonFile.h"

#include "engine/assets/LoadReport.h"
#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"

namespace engine {

std::optional<nlohmann::json> JsonFile::Read(const std::string& filePath, LoadReport& report) {
    if (!FileUtil::Exists(filePath)) {
        report.FileError("the file does not exist");
        return std::nullopt;
    }
    std::string why;
    auto bytes = FileUtil::Read(filePath, &why);
    if (!bytes) {
        // The reason from FileUtil completes the sentence begun here.
        report.FileError("the file " + why);
        return std::nullopt;
    }
    return Parse(*bytes, report);
}

std::optional<nlohmann::json> JsonFile::Parse(const std::string& text, LoadReport& report) {
    std::string why;
    std::optional<nlohmann::json> value = JsonText::Parse(text, &why);
    if (!value) report.FileError("not valid JSON " + why);
    return value;
}

}  // namespace engine
