#pragma once
#include <string>

namespace engine {

class Scene;

// Where scenes come from: the content's build list. The scene manager asks it to fill a new scene;
// the source adds the roots silently and the manager activates them.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual int BuildCount() const = 0;
    // The scene file's path in the build list ("scenes/Start.json").
    virtual std::string BuildPath(int buildIndex) const = 0;
    // Creates the scene's objects as roots of scene; false (after logging why) when the file is unusable.
    virtual bool Populate(int buildIndex, Scene& scene) = 0;
    // Scenes were destroyed (an unload, or a load in place of them, after the new scene is made):
    // what only they used may be freed.
    virtual void Released() {}
};

}  // namespace engine
