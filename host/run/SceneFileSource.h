#pragma once
#include <memory>
#include <string>

#include "engine/core/SceneSource.h"

namespace host {

// The build list with one more scene after its last entry: a scene file from anywhere (a run or a
// render of a scene that is not in the build). Its build index is the list's count.
class SceneFileSource : public engine::SceneSource {
public:
    SceneFileSource(std::unique_ptr<engine::SceneSource> list, std::string filePath);

    int BuildCount() const override { return list->BuildCount() + 1; }
    std::string BuildPath(int buildIndex) const override;
    bool Populate(int buildIndex, engine::Scene& scene) override;
    void Released() override { list->Released(); }
    int FileIndex() const { return list->BuildCount(); }

private:
    std::unique_ptr<engine::SceneSource> list;
    std::string filePath;
};

}  // namespace host
