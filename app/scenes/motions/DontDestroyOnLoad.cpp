/*
 * Hands its object to the current scene manager at start; without a manager nothing happens.
 */
#include "app/scenes/motions/DontDestroyOnLoad.h"

#include "engine/core/SceneManager.h"

namespace app {

void DontDestroyOnLoad::Start() {
    if (auto* scenes = engine::SceneManager::Current()) scenes->DontDestroyOnLoad(GetSceneObject());
}

PELLAR_COMPONENT(DontDestroyOnLoad) {}

}  // namespace app
