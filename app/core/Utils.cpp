#include "app/core/Utils.h"

namespace app {

std::string Utils::GetSceneNameFromScenePath(const std::string& scenePath) {
    size_t slash = scenePath.rfind('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = scenePath.rfind('.');
    if (dot == std::string::npos || dot < start) return scenePath.substr(start);
    return scenePath.substr(start, dot - start);
}

float Utils::Remap(float value, float inMin, float inMax, float outMin, float outMax) {
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

}  // namespace app
