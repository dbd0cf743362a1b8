#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileUtil.h"

namespace engine {

// The content folder (scenes, templates, data assets, textures) and the content paths in it.
// Content files name each other by content paths relative to this folder ("templates/Fish.json");
// such a path never reaches outside the folder.
class Content {
public:
    static const std::string& Root() { return root; }
    // False (and the root unchanged) when dir is not a folder.
    static bool SetRoot(const std::string& dir);
    // The first "content" folder holding a build.json in one of the start folders or above them.
    static std::string FindRoot(const std::vector<std::string>& startDirs);

    // "a/./b//c.json" -> "a/b/c.json". Empty, with the reason in error, for an empty or absolute
    // path or one that climbs out of the content folder.
    static std::string Normalise(const std::string& contentPath, std::string* error = nullptr);
    // The file of a content path; empty (with error) when the path is not acceptable: it climbs out
    // of the folder, or a symbolic link on the way leads out of it (links inside the folder are fine).
    static std::string FilePath(const std::string& contentPath, std::string* error = nullptr);
    // The bytes of a content file through FilePath and FileUtil::Read: a pipe, a device, a folder or a
    // file past maxBytes is refused with the reason in error, so no content can block or flood a load.
    [[nodiscard]] static std::optional<std::string> ReadFile(const std::string& contentPath, std::string* error,
                                                             size_t maxBytes = FileUtil::kMaxReadBytes);
    // The content path of a file another content file names relative to its own folder (an OBJ's
    // material library): "meshes/a.obj" + "a.mtl" -> "meshes/a.mtl"; empty with error when it
    // leaves the content folder.
    static std::string Sibling(const std::string& contentPath, const std::string& relative, std::string* error = nullptr);
    // ".png" for "textures/a.PNG"; "" without extension.
    static std::string Kind(const std::string& contentPath);

private:
    static inline std::string root;
};

}  // namespace engine
