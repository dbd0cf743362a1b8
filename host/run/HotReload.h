#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace host {

// Puts what a content author saves into the running scene of a window run: a changed scene file that
// is loaded is loaded again, a changed material or texture in use is read again into the one shared
// asset, so everything drawing with it shows the new one. A file that does not load (bad JSON, a
// material with faults, a PNG that does not decode) is logged and the old content stays. Scene files
// that read reload whole; a fault inside one is logged and stays with its object, as on any load.
// Polls the files' modification times (every half second of real time) between frames.
class HotReload {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double SCAN_INTERVAL_SECONDS = 0.5;

    // Takes note of every file under the content folder as it is now.
    explicit HotReload(std::string contentRoot);

    // Between frames: reloads what changed since the last look, when a look is due.
    void Poll(Clock::time_point now = Clock::now());
    // The files changed (content paths) since the last look, noting their new times.
    std::vector<std::string> Changed();
    // Reloads these content paths into the running engine; returns how many were reloaded. What is
    // not in use is left alone (it loads fresh when first named).
    int Reload(const std::vector<std::string>& contentPaths);

private:
    bool ReloadScene(const std::string& contentPath);
    bool ReloadMaterial(const std::string& contentPath);
    bool ReloadTexture(const std::string& contentPath);
    void Scan(std::map<std::string, std::filesystem::file_time_type>& into) const;

    std::string root;
    std::map<std::string, std::filesystem::file_time_type> seen;
    Clock::time_point lastScan;
};

}  // namespace host
