/*
 * Writes a load's problems to the log and counts them, and builds the JSON paths that the messages
 * carry.
 */
#include "engine/assets/LoadReport.h"

#include "engine/core/Log.h"

namespace engine {

void LoadReport::Error(std::string_view jsonPath, std::string_view message, const SceneObject* context) {
    ++errors;
    std::string text = file + ": ";
    if (!jsonPath.empty()) text += std::string(jsonPath) + ": ";
    text += message;
    Log::Error(text, context);
}

void LoadReport::FileError(std::string_view message) {
    ++errors;
    Log::Error(file + ": " + std::string(message));
}

std::string LoadReport::Join(std::string_view path, std::string_view step) {
    // This test must come first, because front() on an empty view is undefined. An empty path, as
    // a template's root has, adds no leading dot.
    if (step.empty()) return std::string(path);
    if (path.empty()) return std::string(step.front() == '.' ? step.substr(1) : step);
    if (step.front() == '[' || step.front() == '.') return std::string(path) + std::string(step);
    return std::string(path) + "." + std::string(step);
}

}  // namespace engine
