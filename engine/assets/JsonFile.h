#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class LoadReport;

// Reads and parses one JSON content file. Nothing (after reporting why through the report: the
// file is missing or unreadable, or not JSON, with the line and column of the fault) on failure.
class JsonFile {
public:
    [[nodiscard]] static std::optional<nlohmann::json> Read(const std::string& filePath, LoadReport& report);
    // Parses text already read; the report names the file.
    [[nodiscard]] static std::optional<nlohmann::json> Parse(const std::string& text, LoadReport& report);
};

}  // namespace engine
