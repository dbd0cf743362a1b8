#include "app/core/Utils.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"

namespace app {

std::string Utils::GetSceneNameFromScenePath(const std::string& scenePath) {
    // One rule with the scene manager's, so a stored name always finds its build-list scene.
    return engine::SceneManager::SceneNameFromPath(scenePath);
}

float Utils::Remap(float value, float inMin, float inMax, float outMin, float outMax) {
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

engine::Vector3 Utils::ScreenToWorldPoint(const engine::Camera& camera, const engine::Vector3& point, float cameraPosZ) {
    return camera.ScreenToWorldPoint(engine::Vector3(point.x, point.y, cameraPosZ));
}

}  // namespace app
