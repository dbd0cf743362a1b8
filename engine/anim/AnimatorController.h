#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // also a trigger's initial state
};

enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

// A test of one parameter. If / IfNot read bools and triggers; Greater / Less read floats and ints;
// Equals / NotEqual read ints.
struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// A move from one state to another (from = ANY_STATE: from whichever state plays) when every
// condition holds and, with an exit time, once the state's normalised time reaches it. The new state
// starts at normalised time offset. Triggers among the conditions are used up when it is taken.
struct AnimatorStateTransition {
    static constexpr int ANY_STATE = -1;
    int from = ANY_STATE;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float offset = 0;
};

// A state plays one clip (or none: it only keeps time over its length) at speed times the float
// parameter speedParameter when one is named.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float length = 1;   // seconds of one loop; the clip's length when it has a clip
    bool loop = false;  // the clip's own loop flag unless the state says otherwise
    float speed = 1;
    int speedParameter = -1;
};

struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorStateTransition> transitions;  // in authored order; the first that may fire does
};

// An animation state machine as a content asset: parameters and layers of states with their
// transitions. Read-only once loaded; every Animator that uses it keeps its own parameter values.
class AnimatorController {
public:
    AnimatorController() = default;
    AnimatorController(std::string controllerName, std::vector<AnimatorControllerParameter> params,
                       std::vector<AnimatorControllerLayer> layerList)
        : name(std::move(controllerName)), parameters(std::move(params)), layers(std::move(layerList)) {}

    const std::string& Name() const { return name; }
    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorControllerLayer>& Layers() const { return layers; }

    int FindParameter(std::string_view parameterName) const;
    // Index of the state of that name on the layer, -1 when there is none.
    int FindState(int layer, std::string_view stateName) const;

private:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
};

}  // namespace engine
