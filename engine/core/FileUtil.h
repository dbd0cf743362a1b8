#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// File helpers shared by everything that persists data or reads outside input.
class FileUtil {
public:
    // More than any file of ours holds; a bound so that no path (a device, a huge file) can take
    // the memory of the process.
    static constexpr size_t kMaxReadBytes = size_t{64} << 20;

    // Whole regular file as bytes, or nothing when it cannot be read, with error (when given) saying
    // why ("is a folder, not a file", "is larger than ... bytes", the system's reason). A FIFO or a
    // device is refused before anything is read, so it can neither block nor flood the reader.
    [[nodiscard]] static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr,
                                           size_t maxBytes = kMaxReadBytes);
    // True when path (a link followed) is a regular file of at most maxBytes; otherwise false with
    // error saying why, in Read's words. For readers that open the file themselves (FFmpeg).
    [[nodiscard]] static bool CheckRegular(const std::string& path, std::string* error, size_t maxBytes = kMaxReadBytes);
    // Writes a temporary file in the same folder, flushes it to disk and renames it over path, so a
    // reader sees either the old or the new whole file. Only a regular file (or nothing) is replaced:
    // a folder, a device or a symbolic link at path is refused. On failure the old file is untouched
    // and error (when given) says why. Files that can be made again (frames, screenshots) skip the
    // flush to disk with durable = false: it costs tens of milliseconds a file. Nothing past
    // kMaxReadBytes is written: a file of ours is always one Read takes back.
    [[nodiscard]] static bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                            bool durable = true);
    // Removes the temporaries WriteAtomic left for path in processes that no longer run (a killed
    // writer). Returns how many were removed.
    static int RemoveStaleTemporaries(const std::string& path);
    // Moves a damaged file aside as path + ".corrupt" (or ".corrupt.N" when that exists); never
    // overwrites an earlier one. Returns the new path, or "" on failure.
    static std::string KeepAside(const std::string& path);
    static bool Exists(const std::string& path);
    static std::string Join(const std::string& folder, const std::string& name);
};

}  // namespace engine
