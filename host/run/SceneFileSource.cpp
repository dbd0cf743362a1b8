/*
 * Puts a single scene file behind the wrapped list: the index one past the list's last entry is
 * answered from the file, and other indices are passed on to the list.
 */
#include "host/run/SceneFileSource.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/SceneLoader.h"

namespace host {

SceneFileSource::SceneFileSource(std::unique_ptr<engine::SceneSource> l, std::string path)
    : list(std::move(l)), filePath(std::move(path)) {}

std::string SceneFileSource::BuildPath(int buildIndex) const {
    // With three entries in the list, index 3 is the file.
    return buildIndex == FileIndex() ? filePath : list->BuildPath(buildIndex);
}

bool SceneFileSource::Populate(int buildIndex, engine::Scene& scene) {
    if (buildIndex != FileIndex()) return list->Populate(buildIndex, scene);
    engine::LoadReport report(filePath);
    auto document = engine::JsonFile::Read(filePath, report);
    if (!document) return false;
    return engine::SceneLoader::Populate(*document, report, scene);
}

}  // namespace host
