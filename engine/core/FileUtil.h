#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// File helpers shared by everything that persists data.
class FileUtil {
public:
    // Whole file as bytes, or nothing when it cannot be read.
    [[nodiscard]] static std::optional<std::string> Read(const std::string& path);
    // Writes a temporary file in the same folder, flushes it to disk and renames it over path, so a
    // reader sees either the old or the new whole file. On failure the old file is untouched and
    // error (when given) says why.
    [[nodiscard]] static bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    // Moves a damaged file aside as path + ".corrupt" (or ".corrupt.N" when that exists); never
    // overwrites an earlier one. Returns the new path, or "" on failure.
    static std::string KeepAside(const std::string& path);
    static bool Exists(const std::string& path);
    static std::string Join(const std::string& folder, const std::string& name);
};

}  // namespace engine
