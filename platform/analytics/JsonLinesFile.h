#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Appends one JSON object per line to a record file of a stand-in ("android.jsonl", ...), with the
// engine frame and the local wall-clock time put first. Failures are logged once per file and
// otherwise ignored: recording never stops the stand-in.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string file) : path(std::move(file)) {}
    // Returns the line as written (with "frame" and "time" added).
    nlohmann::json Append(const nlohmann::json& fields);
    const std::string& Path() const { return path; }

private:
    std::string path;
    bool failureLogged = false;
};

}  // namespace platform
