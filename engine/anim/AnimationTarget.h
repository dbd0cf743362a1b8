#pragma once
#include <string_view>

namespace engine {

// A component whose properties animation clips can drive, one float channel at a time. A clip names
// a channel by component type and property ("Image" "color.a", "RectTransform" "anchoredPosition.x");
// the animator asks for its index once when it binds and then sets values by index each frame.
class AnimationTarget {
public:
    // The channel of that property name, or -1 when this component has none of that name.
    virtual int AnimatedPropertyIndex(std::string_view property) const = 0;
    virtual float GetAnimatedProperty(int index) const = 0;
    virtual void SetAnimatedProperty(int index, float value) = 0;

    virtual ~AnimationTarget() = default;
};

}  // namespace engine
