#pragma once
#include <string>
#include <vector>

#include "engine/core/SceneSource.h"

namespace engine {

// The scenes of the build, from build.json in the content folder:
//   {"scenes": ["scenes/Start.json", "scenes/WallpaperThemes/Room.json"]}
// A scene's build index is its position in the list, its name the file name without extension.
class BuildListSource : public SceneSource {
public:
    // Reads build.json of the content folder. False (logged) when it is missing or malformed; an
    // entry that is not a usable content path keeps its index but cannot load.
    bool Load();
    bool Load(const std::string& filePath);

    int BuildCount() const override { return static_cast<int>(paths.size()); }
    std::string BuildPath(int buildIndex) const override;
    bool Populate(int buildIndex, Scene& scene) override;
    // Frees the content's assets no open scene holds any more.
    void Released() override;
    const std::vector<std::string>& Paths() const { return paths; }

private:
    std::vector<std::string> paths;
};

}  // namespace engine
