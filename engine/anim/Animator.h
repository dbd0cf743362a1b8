#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/math/Quat.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationTarget;

// What a layer plays now. normalizedTime counts loops: 2.25 is a quarter into the third loop (it
// keeps growing past 1 on a state that does not loop, whose pose then holds at the end). length is
// the seconds one loop takes at the state's current speed (its speed times the speed parameter);
// a stopped state reports the length of its clip.
struct AnimatorStateInfo {
    std::string_view name;
    float length = 0;
    float normalizedTime = 0;
    float speed = 0;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

// Plays an AnimatorController on its object: keeps the parameter values, moves each layer through its
// states by the transitions, and writes the current states' clips into the transforms, objects and
// AnimationTarget components they name (below this object). It evaluates after every Update, so
// values set in Update take effect in the same frame. A parameter or state name that does not exist
// is logged once per name and otherwise ignored.
class Animator : public Behaviour {
public:
    Animator() = default;
    Animator(const Animator& other);

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    // Starts every layer over in its default state, with the parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> value);
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name);
    int GetInteger(std::string_view name);
    float GetFloat(std::string_view name);
    bool HasParameter(std::string_view name) const;
    // The value as text ("true", "3", "0.5"), for scenario checks; false when there is no such parameter.
    bool ParameterText(std::string_view name, std::string& out) const;

    // Jumps the layer to the state at normalizedTime (0 its start), with no transition.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int LayerCount() const;

    // Advances by deltaTime seconds (times Speed()), takes due transitions and writes the poses.
    void Evaluate(float deltaTime);
    // Finds the curves' targets again (after objects below were added or replaced).
    void Rebind();

    void Awake() override;
    void LateUpdate() override;

private:
    PELLAR_FIELDS_FRIEND(Animator);

    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = -1;
        double normalizedTime = 0;
    };
    // One curve of a state's clip with its target found.
    struct Bound {
        const AnimationCurve* curve = nullptr;
        Ref<SceneObject> object;
        Ref<Component> component;      // for AnimationTarget properties
        AnimationTarget* target = nullptr;
        int property = 0;              // transform channel, or the target's own index
        int eulerSlot = -1;            // for rotation channels
        enum Kind { TransformChannel, ActiveFlag, TargetChannel } kind = TransformChannel;
    };

    void PlayState(const std::string& stateName);
    void SetTriggerNamed(const std::string& triggerName);
    void Reset();
    int Parameter(std::string_view name, AnimatorControllerParameterType type, const char* use);
    void ReportOnce(const std::string& what);
    bool ConditionHolds(const AnimatorCondition& c) const;
    bool TransitionDue(const AnimatorStateTransition& t, const AnimatorState& s, double before, double now) const;
    float EffectiveSpeed(const AnimatorState& s) const;
    void Apply(int layer);

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    std::vector<Value> values;
    std::vector<LayerState> layers;
    std::vector<std::vector<std::vector<Bound>>> bound;  // [layer][state] curves with their targets
    // Euler angles written last per rotated object: reading them back from the rotation would jump
    // between equivalent triples (180, -20, 180) and break a turn driven one axis at a time.
    struct EulerSlot {
        Ref<SceneObject> object;
        Vector3 euler{0, 0, 0};
        Quaternion written{1, 0, 0, 0};
        bool valid = false;
    };
    std::vector<EulerSlot> eulerSlots;
    std::vector<std::string> reported;
    bool bindingsBuilt = false;
};

}  // namespace engine
