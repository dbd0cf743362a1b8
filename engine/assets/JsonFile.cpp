#include "engine/assets/JsonFile.h"

#include "engine/assets/LoadReport.h"
#include "engine/core/FileUtil.h"

namespace engine {

namespace {
// Line and column of a byte offset, for a parse error a person can find.
std::string Where(const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

std::optional<nlohmann::json> JsonFile::Read(const std::string& filePath, LoadReport& report) {
    if (!FileUtil::Exists(filePath)) {
        report.FileError("the file does not exist");
        return std::nullopt;
    }
    auto bytes = FileUtil::Read(filePath);
    if (!bytes) {
        report.FileError("the file cannot be read");
        return std::nullopt;
    }
    return Parse(*bytes, report);
}

std::optional<nlohmann::json> JsonFile::Parse(const std::string& text, LoadReport& report) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is one past the offending character.
        size_t at = e.byte > 0 ? e.byte - 1 : 0;
        std::string what = e.what();
        size_t colon = what.rfind(": ");
        report.FileError("not valid JSON at " + Where(text, at) + ": " +
                         (colon == std::string::npos ? what : what.substr(colon + 2)));
    } catch (const std::exception& e) {
        report.FileError(std::string("not valid JSON: ") + e.what());
    }
    return std::nullopt;
}

}  // namespace engine
