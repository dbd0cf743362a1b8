/*
 * Maps a transform property's name to its position in a fixed table, or to -1 for a name the table
 * lacks.
 */
#include "engine/anim/AnimationClip.h"

namespace engine {

namespace {
// Order is the channel index: "localEulerAngles.x" is 3.
constexpr const char* TRANSFORM_PROPERTIES[] = {
    "localPosition.x",    "localPosition.y",    "localPosition.z",    "localEulerAngles.x", "localEulerAngles.y",
    "localEulerAngles.z", "localScale.x",       "localScale.y",       "localScale.z",
};
}  // namespace

int AnimationClip::TransformPropertyIndex(const std::string& property) {
    for (int i = 0; i < static_cast<int>(std::size(TRANSFORM_PROPERTIES)); ++i)
        if (property == TRANSFORM_PROPERTIES[i]) return i;
    return -1;
}

}  // namespace engine
