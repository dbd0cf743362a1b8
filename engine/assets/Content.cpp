/*
 * Maps content paths to files under one root folder that the whole process shares. Normalise
 * judges the text of a path without touching the disk; FilePath builds on it, adds the root and
 * checks where the file really lies, and ReadFile reads through FilePath. SetRoot must have
 * succeeded before those two can yield anything, and FindRoot only searches, leaving the root
 * unset.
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
    // Stored absolute, so a later change of working directory does not move it. Normalising keeps
    // a trailing slash, which is trimmed because FilePath adds its own.
    root = (ec ? fs::path(dir) : p).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return true;
}

std::string Content::FindRoot(const std::vector<std::string>& startDirs) {
    std::error_code ec;
    for (const std::string& start : startDirs) {
        if (start.empty()) continue;
        // Earlier start folders win, and within one the nearest match: "/a/b" tries
        // "/a/b/content", "/a/content", then "/content".
        for (fs::path dir = fs::absolute(start, ec); !ec && !dir.empty(); dir = dir.parent_path()) {
            fs::path candidate = dir / "content";
            // A folder without build.json sets its own error; it must not end the walk upwards.
            std::error_code probe;
            if (fs::is_regular_file(candidate / "build.json", probe)) return candidate.string();
            // The top folder is its own parent, so without this the walk would never end.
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
    // Calls that take C strings stop at a NUL, so the file opened could differ from the path
    // checked here.
    if (contentPath.find('\0') != std::string::npos) return fail("a content path with a NUL character");
    fs::path p(contentPath);
    if (p.is_absolute()) return fail("an absolute path; content paths are relative to the content folder");
    fs::path n = p.lexically_normal();
    if (n.empty() || n == ".") return fail("a content path that names no file");
    auto first = n.begin();
    // In a normalised relative path, any ".." left over stands at the front, so the first part is
    // enough: "a/../../b" becomes "../b" and fails, "a/../b" becomes "b" and passes.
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
    std::string file = root + "/" + n;
    // The words of the path stay inside; a symbolic link may still lead out, so the real place of
    // the file (as far as it exists) must lie under the real place of the folder.
    std::error_code ec;
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) {
        if (error) *error = "the content folder cannot be resolved: " + ec.message();
        return {};
    }
    // The weak form accepts a file that does not exist yet, so a missing file passes here and is
    // left to the caller to notice.
    const fs::path real = fs::weakly_canonical(file, ec);
    if (ec) {
        if (error) *error = "a content path that cannot be resolved: " + ec.message();
        return {};
    }
    // Compared part by part, not as a text prefix: for the root "/data/content",
    // "/data/content2/a" gives "../content2/a" and is refused.
    const fs::path inside = real.lexically_relative(realRoot);
    if (inside.empty() || *inside.begin() == "..") {
        if (error) *error = "a symbolic link that leads out of the content folder";
        return {};
    }
    return file;
}

std::optional<std::string> Content::ReadFile(const std::string& contentPath, std::string* error, size_t maxBytes) {
    std::string why;
    std::string file = FilePath(contentPath, &why);
    std::optional<std::string> bytes = file.empty() ? std::nullopt : FileUtil::Read(file, &why, maxBytes);
    if (!bytes && error) *error = why;
    return bytes;
}

std::string Content::Sibling(const std::string& contentPath, const std::string& relative, std::string* error) {
    // Must come before the joining: "meshes" + "/" + "/a.mtl" would normalise to "meshes/a.mtl"
    // and pass.
    if (!relative.empty() && relative.front() == '/') {
        if (error) *error = "an absolute path; it is named relative to the file that names it";
        return {};
    }
    const std::string folder = fs::path(contentPath).parent_path().generic_string();
    // A file at the top has no folder, and a "/" put before relative would make it absolute. ".."
    // may climb within the content: "meshes/a.obj" with "../textures/a.png" gives
    // "textures/a.png".
    return Normalise(folder.empty() ? relative : folder + "/" + relative, error);
}

std::string Content::Kind(const std::string& contentPath) {
    std::string ext = fs::path(contentPath).extension().string();
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace engine
