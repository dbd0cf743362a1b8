#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

// What one curve of a clip drives: the object at path below the animator's object ("" for that
// object itself), the component type there ("Transform", "SceneObject", or a component type that
// implements AnimationTarget, such as "Image") and the property ("localPosition.x", "active", "color.a").
struct CurveBinding {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;
};

// A set of curves over a length of time, sampled by an animator state.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float seconds, bool looping, std::vector<CurveBinding> bindings)
        : name(std::move(clipName)), length(seconds), loop(looping), curves(std::move(bindings)) {}

    const std::string& Name() const { return name; }
    // Seconds; never below a small positive minimum, so normalised time stays finite.
    float Length() const { return length > MIN_LENGTH ? length : MIN_LENGTH; }
    bool IsLooping() const { return loop; }
    const std::vector<CurveBinding>& Curves() const { return curves; }

    static constexpr float MIN_LENGTH = 1e-4f;
    // Properties of a transform a clip can drive ("Transform" bindings), by channel index.
    static int TransformPropertyIndex(const std::string& property);

private:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<CurveBinding> curves;
};

}  // namespace engine
