/*
 * Finds and stores the content folder and turns content paths into file paths below it. Content
 * paths are checked as text, without looking at the disk; only SetRoot and FindRoot ask the file
 * system. FilePath depends on a root set earlier by SetRoot, while Normalise and Kind work without
 * one.
 */
#include "engine/assets/Content.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool Content::SetRoot(const std::string& dir) {
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return false;
    fs::path p = fs::absolute(dir, ec);
    // Normalising can leave a slash at the end (/game/content/. becomes /game/content/); the loop
    // drops it because FilePath adds its own.
    root = (ec ? fs::path(dir) : p).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return true;
}

std::string Content::FindRoot(const std::vector<std::string>& startDirs) {
    std::error_code ec;
    for (const std::string& start : startDirs) {
        if (start.empty()) continue;
        // From /game/bin this tries /game/bin/content, then /game/content, then /content.
        for (fs::path dir = fs::absolute(start, ec); !ec && !dir.empty(); dir = dir.parent_path()) {
            fs::path candidate = dir / "content";
            // A folder without build.json sets its own error; it must not end the walk upwards.
            std::error_code probe;
            if (fs::is_regular_file(candidate / "build.json", probe)) return candidate.string();
            // The parent of the file system root is the root itself, so without this the walk
            // would never end.
            if (dir == dir.parent_path()) break;
        }
    }
    return {};
}

std::string Content::Normalise(const std::string& contentPath, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return std::string();
    };
    if (contentPath.empty()) return fail("an empty content path");
    if (contentPath.find('\0') != std::string::npos) return fail("a content path with a NUL character");
    fs::path p(contentPath);
    if (p.is_absolute()) return fail("an absolute path; content paths are relative to the content folder");
    fs::path n = p.lexically_normal();
    if (n.empty() || n == ".") return fail("a content path that names no file");
    // In a normalised relative path, .. can stand only at the front, so the first part decides:
    // a/../b.json becomes b.json and passes, a/../../b.json becomes ../b.json and fails.
    auto first = n.begin();
    if (first != n.end() && *first == "..") return fail("a content path that leaves the content folder");
    std::string s = n.generic_string();
    if (!s.empty() && s.back() == '/') return fail("a folder, not a file");
    return s;
}

std::string Content::FilePath(const std::string& contentPath, std::string* error) {
    std::string n = Normalise(contentPath, error);
    if (n.empty()) return {};
    if (root.empty()) {
        if (error) *error = "no content folder is set";
        return {};
    }
    return root + "/" + n;
}

std::string Content::Kind(const std::string& contentPath) {
    std::string ext = fs::path(contentPath).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace engine
