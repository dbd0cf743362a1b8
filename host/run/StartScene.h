#pragma once
#include <memory>

#include "host/run/RunConfig.h"

namespace engine {
class Engine;
class SceneSource;
}  // namespace engine

namespace host {

// The scene a run starts in and the scene source it loads from: build index 0, or the build scene
// --scene names (by name or content path), or a scene file, added to the build list for the run. The
// live-wallpaper service's engine starts in the set wallpaper's scene instead, with the bridge alone
// of the start scene.
class StartScene {
public:
    StartScene();
    ~StartScene();
    StartScene(const StartScene&) = delete;
    StartScene& operator=(const StartScene&) = delete;

    // Reads the build list (in the content root) and finds the scene; false after logging why.
    bool Choose(const RunConfig& config);
    // Loads it now; false after logging why.
    bool Load(engine::Engine& engine, const RunConfig& config);

    // Valid once Choose succeeded.
    engine::SceneSource& Source() { return *source; }
    int Index() const { return index; }

private:
    // The live-wallpaper service's engine starts in the set wallpaper's scene, not the start scene:
    // the catalog's screens would be built, drawn once and thrown away at every start of the
    // wallpaper. The build index of that scene; -1 for every other run, and when no wallpaper is set
    // or its name is no build scene (the start scene then, and the bridge's handling of that).
    int LiveWallpaperIndex(const RunConfig& config) const;

    std::unique_ptr<engine::SceneSource> source;
    int index = 0;
};

}  // namespace host
