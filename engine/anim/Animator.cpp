/*
 * Runs one state machine per layer and writes the playing state's curves into the scene below the
 * animator's object. Evaluate drives it: it advances a layer's time, takes at most one transition,
 * then has Apply sample the curves at the resulting time. Rebind resolves paths and property names
 * beforehand, so playback works on indices and pointers. The values, layers and bound arrays run
 * parallel to the controller's parameters, layers and states, so they have to be rebuilt when the
 * controller changes; Reset and Rebind do that.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/anim/AnimationTarget.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// The two fields are the same two members the copy constructor carries over; parameter values,
// layer states and bindings are run-time state and are rebuilt instead.
PELLAR_COMPONENT(Animator) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    // For messages (scenario scripts, the Android side): the text names the state or the trigger.
    t.Operation("Play", &Animator::PlayState);
    t.Operation("SetTrigger", &Animator::SetTriggerNamed);
}

namespace {

// The words match the "type" texts of the content form, so a message names a type the way its
// author wrote it. They serve messages alone.
const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Where in its loop (or along its one pass) a state is, as seconds into its clip.
float ClipTime(double normalizedTime, bool loop, float length) {
    // With a length of 2, a looping 2.25 gives 0.25 and so 0.5 seconds, and floor also maps -0.25
    // to 0.75 for backward play. Without loop 2.25 is clamped to 1, which holds the pose at 2
    // seconds.
    double n = loop ? normalizedTime - std::floor(normalizedTime) : std::fmin(std::fmax(normalizedTime, 0.0), 1.0);
    return static_cast<float>(n * static_cast<double>(length));
}

// Evaluate divides by this, so the length of a state without a clip is raised to at least
// MIN_LENGTH.
float StateLength(const AnimatorState& s) { return s.clip ? s.clip->Length() : std::fmax(s.length, AnimationClip::MIN_LENGTH); }

}  // namespace

// Bindings point at the original's objects and must not be copied. The copy starts with empty
// arrays and bindingsBuilt false, and Awake or the first Evaluate fills them for its own object.
Animator::Animator(const Animator& other) : Behaviour(other), controller(other.controller), speed(other.speed) {}

// Bound curves are raw pointers into the controller's clips, so a new controller needs new
// bindings. Without a scene object there is nothing to search yet, and Rebind is left for later.
void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    Reset();
    if (GetSceneObject()) Rebind();
}

void Animator::Awake() {
    // Values set while the object was still inactive stay.
    if (!controller || values.size() != controller->Parameters().size()) Reset();
    // Layers are not checked here: a controller without parameters passes the size test above with
    // layers still empty, and Evaluate then calls Reset itself.
    Rebind();
}

// Fills one value per parameter and one state per layer, in controller order, so a controller
// index is valid in these arrays too. Bindings are left alone.
void Animator::Reset() {
    values.clear();
    layers.clear();
    if (!controller) return;
    for (const auto& p : controller->Parameters()) values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& l : controller->Layers()) {
        LayerState s;
        // A default index outside the states falls back to the first one. A layer without states
        // keeps -1, which Evaluate skips.
        if (!l.states.empty()) s.state = l.defaultState >= 0 && l.defaultState < static_cast<int>(l.states.size()) ? l.defaultState : 0;
        layers.push_back(s);
    }
}

// Looks up the target of each curve once, for the states of all layers and not just the playing
// ones. Curves that find no target are reported and left out, so Apply needs no name lookups.
void Animator::Rebind() {
    bound.clear();
    eulerSlots.clear();
    // Set before the early return, so that Evaluate does not try again each frame when there is
    // nothing to bind.
    bindingsBuilt = true;
    if (!controller || !GetSceneObject()) return;
    Transform& root = GetTransform();
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const auto& layer : controller->Layers()) {
        auto& layerBound = bound.emplace_back();
        for (const auto& state : layer.states) {
            // The entry is added before the clip test, so a state without a clip gets an empty
            // list and the state index keeps matching.
            auto& stateBound = layerBound.emplace_back();
            if (!state.clip) continue;
            for (const auto& c : state.clip->Curves()) {
                Transform* at = root.Find(c.path);
                std::string where = fmt::format("\"{}\" {} of clip \"{}\"", c.path, c.type, state.clip->Name());
                if (!at) {
                    ReportOnce(fmt::format("Animator - {}: no object at \"{}\" below {}", where, c.path, GetSceneObject()->Path()));
                    continue;
                }
                Bound b;
                // Points into the clip, which stays alive through the shared controller. Replacing
                // the controller makes it stale until the next Rebind.
                b.curve = &c.curve;
                b.object = at->GetSceneObject();
                if (c.type == "Transform") {
                    b.kind = Bound::TransformChannel;
                    b.property = AnimationClip::TransformPropertyIndex(c.property);
                    // Channels 3 to 5 are the Euler angles. Curves turning the same object share
                    // one slot, across states and layers too, so that x, y and z work on one
                    // remembered triple. The slot is kept as an index because eulerSlots may still
                    // grow and move.
                    if (b.property >= 3 && b.property < 6) {
                        for (size_t e = 0; e < eulerSlots.size() && b.eulerSlot < 0; ++e)
                            if (eulerSlots[e].object == b.object) b.eulerSlot = static_cast<int>(e);
                        if (b.eulerSlot < 0) {
                            b.eulerSlot = static_cast<int>(eulerSlots.size());
                            eulerSlots.push_back({b.object, {0, 0, 0}, {1, 0, 0, 0}, false});
                        }
                    }
                } else if (c.type == "SceneObject") {
                    b.kind = Bound::ActiveFlag;
                    // An unknown property becomes -1 here and is reported by the common check
                    // further down.
                    b.property = c.property == "active" ? 0 : -1;
                } else {
                    b.kind = Bound::TargetChannel;
                    b.property = -1;
                    // The first component whose registered name equals the curve's type decides,
                    // and the search ends there even if it is no AnimationTarget. A second
                    // component of the same type on that object is not reached.
                    for (const auto& component : at->GetSceneObject()->Components()) {
                        const ComponentType* type = registry.TypeOf(*component);
                        if (!type || type->name != c.type) continue;
                        if (auto* target = dynamic_cast<AnimationTarget*>(component.get())) {
                            b.component = component.get();
                            b.target = target;
                            b.property = target->AnimatedPropertyIndex(c.property);
                        }
                        break;
                    }
                    // A missing target gets its own message and leaves here, so the property check
                    // below speaks only of components that were found.
                    if (!b.target) {
                        ReportOnce(fmt::format("Animator - {}: no animatable {} on {}", where, c.type, at->GetSceneObject()->Path()));
                        continue;
                    }
                }
                if (b.property < 0) {
                    ReportOnce(fmt::format("Animator - {}: {} has no property \"{}\"", where, c.type, c.property));
                    continue;
                }
                stateBound.push_back(b);
            }
        }
    }
}

// Compares the full text, so a repeated Rebind or a setter called each frame logs a given problem
// once. Reset does not clear the list.
void Animator::ReportOnce(const std::string& what) {
    for (const auto& r : reported)
        if (r == what) return;
    reported.push_back(what);
    Log::Warning(what, GetSceneObject());
}

// Turns a name into an index valid for both Parameters() and values, or reports and returns -1.
// Setters need the exact type. A use text starting with G marks a getter, which may also read a
// trigger as a bool or an int as a float; GetInteger on a float parameter is refused.
int Animator::Parameter(std::string_view name, AnimatorControllerParameterType type, const char* use) {
    // Set before the animator woke (its object inactive so far): the values start from the defaults.
    if (controller && values.size() != controller->Parameters().size()) Reset();
    int i = controller ? controller->FindParameter(name) : -1;
    if (i < 0) {
        ReportOnce(fmt::format("Animator - parameter \"{}\" does not exist", name));
        return -1;
    }
    auto have = controller->Parameters()[static_cast<size_t>(i)].type;
    // Bools and triggers read alike, as do ints and floats: a tolerated mix, not an error.
    bool compatible = have == type ||
                      (use[0] == 'G' && ((have == AnimatorControllerParameterType::Trigger && type == AnimatorControllerParameterType::Bool) ||
                                         (have == AnimatorControllerParameterType::Int && type == AnimatorControllerParameterType::Float)));
    if (!compatible) {
        ReportOnce(fmt::format("Animator - parameter \"{}\" is of type {}, not {} ({})", name, TypeName(have), TypeName(type), use));
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = Parameter(name, AnimatorControllerParameterType::Bool, "SetBool");
    if (i >= 0) values[static_cast<size_t>(i)].b = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = Parameter(name, AnimatorControllerParameterType::Int, "SetInteger");
    if (i >= 0) values[static_cast<size_t>(i)].i = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = Parameter(name, AnimatorControllerParameterType::Float, "SetFloat");
    if (i >= 0) values[static_cast<size_t>(i)].f = value;
}

// The flag stays up across frames until a transition that tests it is taken or ResetTrigger clears
// it, so a trigger set early waits for its state.
void Animator::SetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorControllerParameterType::Trigger, "SetTrigger");
    if (i >= 0) values[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorControllerParameterType::Trigger, "ResetTrigger");
    if (i >= 0) values[static_cast<size_t>(i)].b = false;
}

// The getters are not const because Parameter may first fill the values with defaults, and it
// records what it has reported.
bool Animator::GetBool(std::string_view name) {
    int i = Parameter(name, AnimatorControllerParameterType::Bool, "GetBool");
    return i >= 0 && values[static_cast<size_t>(i)].b;
}

int Animator::GetInteger(std::string_view name) {
    int i = Parameter(name, AnimatorControllerParameterType::Int, "GetInteger");
    return i >= 0 ? values[static_cast<size_t>(i)].i : 0;
}

float Animator::GetFloat(std::string_view name) {
    int i = Parameter(name, AnimatorControllerParameterType::Float, "GetFloat");
    if (i < 0) return 0.0f;
    const Value& v = values[static_cast<size_t>(i)];
    // An int parameter keeps its number in i and leaves f at the default, so the member to read
    // depends on the declared type.
    return controller->Parameters()[static_cast<size_t>(i)].type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
}

bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

// Unlike the getters this neither logs nor fills in defaults: before the values exist it returns
// false even for a parameter the controller has.
bool Animator::ParameterText(std::string_view name, std::string& out) const {
    int i = controller ? controller->FindParameter(name) : -1;
    if (i < 0 || static_cast<size_t>(i) >= values.size()) return false;
    const Value& v = values[static_cast<size_t>(i)];
    switch (controller->Parameters()[static_cast<size_t>(i)].type) {
        case AnimatorControllerParameterType::Float: out = fmt::format("{}", v.f); break;
        case AnimatorControllerParameterType::Int: out = std::to_string(v.i); break;
        case AnimatorControllerParameterType::Bool:
        case AnimatorControllerParameterType::Trigger: out = v.b ? "true" : "false"; break;
    }
    return true;
}

// FindState also rejects a layer out of range, so s >= 0 makes the layer index usable below.
// Naming the state that already plays restarts it at normalizedTime.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int s = controller ? controller->FindState(layer, stateName) : -1;
    if (s < 0) {
        ReportOnce(fmt::format("Animator - no state \"{}\" on layer {}", stateName, layer));
        return;
    }
    // An animator that has not woken has no layer entries to write to. This Reset puts the
    // parameters back to their defaults as well.
    if (layers.size() != controller->Layers().size()) Reset();
    layers[static_cast<size_t>(layer)] = {s, normalizedTime};
}

void Animator::PlayState(const std::string& stateName) { Play(stateName); }

void Animator::SetTriggerNamed(const std::string& triggerName) { SetTrigger(triggerName); }

int Animator::LayerCount() const { return controller ? static_cast<int>(controller->Layers().size()) : 0; }

// The state's own speed times its parameter, without the animator's speed: a state speed of 2 and
// a parameter of 0.5 give 1. Without a usable parameter the multiplier is 1.
float Animator::EffectiveSpeed(const AnimatorState& s) const {
    float multiplier = 1.0f;
    if (s.speedParameter >= 0 && static_cast<size_t>(s.speedParameter) < values.size()) {
        const Value& v = values[static_cast<size_t>(s.speedParameter)];
        multiplier = controller->Parameters()[static_cast<size_t>(s.speedParameter)].type == AnimatorControllerParameterType::Int
                         ? static_cast<float>(v.i)
                         : v.f;
    }
    return s.speed * multiplier;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller || layer < 0 || static_cast<size_t>(layer) >= layers.size() || layers[static_cast<size_t>(layer)].state < 0)
        return info;
    const LayerState& ls = layers[static_cast<size_t>(layer)];
    const AnimatorState& s = controller->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    float effective = EffectiveSpeed(s);
    float length = StateLength(s);
    // The info holds a view of this name, so it must not outlive the controller.
    info.name = s.name;
    info.speed = effective;
    // A 3 second clip at speed 1.5 reports 2 seconds. The absolute value keeps the length positive
    // when playing backwards, and speed 0 would divide by zero.
    info.length = effective != 0.0f ? length / std::fabs(effective) : length;
    info.normalizedTime = static_cast<float>(ls.normalizedTime);
    info.loop = s.loop;
    return info;
}

// Indexes without checks: the condition's parameter must be valid and values filled, which
// Evaluate ensures for the values through its layer check and Reset.
bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    const Value& v = values[static_cast<size_t>(c.parameter)];
    bool isInt = controller->Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorControllerParameterType::Int;
    float number = isInt ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case AnimatorConditionMode::If: return v.b;
        case AnimatorConditionMode::IfNot: return !v.b;
        case AnimatorConditionMode::Greater: return number > c.threshold;
        case AnimatorConditionMode::Less: return number < c.threshold;
        // Ints compare with the threshold rounded to the nearest whole number, so 2.6 tests for 3;
        // floats need exact equality.
        case AnimatorConditionMode::Equals: return isInt ? v.i == static_cast<int>(std::lround(c.threshold)) : number == c.threshold;
        case AnimatorConditionMode::NotEqual: return isInt ? v.i != static_cast<int>(std::lround(c.threshold)) : number != c.threshold;
    }
    return false;
}

// Conditions are tested before the exit time, and all of them must hold. before and now are the
// state's normalised times on either side of this frame's step.
bool Animator::TransitionDue(const AnimatorStateTransition& t, const AnimatorState& s, double before, double now) const {
    for (const auto& c : t.conditions)
        if (!ConditionHolds(c)) return false;
    if (!t.hasExitTime) return true;
    double exit = t.exitTime;
    // Past the exit time such a transition stays due, so it can still fire later when its
    // conditions come true.
    if (now >= exit && (!s.loop || exit >= 1.0)) return true;
    // On a looping state an exit time below 1 comes round once per loop: due when this frame passed it.
    if (s.loop && exit < 1.0) {
        // point is the latest exit moment not after now. With exit 0.75, before 1.7 and now 1.8 it
        // is 1.75 and due; a frame later, from 1.8 to 1.9, it is still 1.75 but already passed. At
        // now 0.5 it is -0.25, from a loop that never ran, hence the test against 0.
        double point = std::floor(now - exit) + exit;
        return point >= 0.0 && point > before && point <= now;
    }
    return false;
}

void Animator::Evaluate(float deltaTime) {
    if (!controller) return;
    if (layers.size() != controller->Layers().size()) Reset();
    if (!bindingsBuilt) Rebind();
    for (size_t l = 0; l < layers.size(); ++l) {
        LayerState& ls = layers[l];
        if (ls.state < 0) continue;
        const AnimatorControllerLayer& layer = controller->Layers()[l];
        const AnimatorState& s = layer.states[static_cast<size_t>(ls.state)];
        double before = ls.normalizedTime;
        // Seconds become loops: 0.1 s at speed 1, state speed 2 and length 0.5 adds 0.4. The sum
        // is a double, so small steps still count after many loops.
        ls.normalizedTime += static_cast<double>(deltaTime * speed * EffectiveSpeed(s) / StateLength(s));
        // Transitions from this state come first, then those from any state; one per frame.
        for (int pass = 0; pass < 2; ++pass) {
            bool taken = false;
            for (const auto& t : layer.transitions) {
                // A transition from any state skips the state that already plays, otherwise a
                // condition that stays true would restart it each frame. One from the state itself
                // may lead back to it.
                bool mine = pass == 0 ? t.from == ls.state : t.from == AnimatorStateTransition::ANY_STATE && t.to != ls.state;
                if (!mine || !TransitionDue(t, s, before, ls.normalizedTime)) continue;
                // Triggers are used up only by the transition that is taken. Layers run in order
                // on shared values, so a later layer no longer sees a trigger an earlier one has
                // used.
                for (const auto& c : t.conditions)
                    if (controller->Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorControllerParameterType::Trigger)
                        values[static_cast<size_t>(c.parameter)].b = false;
                ls.state = t.to;
                // Time past the exit point is not carried over; the new state begins exactly at
                // offset and is posed there in this same frame.
                ls.normalizedTime = t.offset;
                taken = true;
                break;
            }
            if (taken) break;
        }
        // Posing follows directly for each layer, so where two layers drive the same property the
        // later layer's value stands.
        Apply(static_cast<int>(l));
    }
}

// Expects a state of 0 or more, which Evaluate has checked. The size tests cover an animator whose
// bindings are empty, for instance because it had no object when they were built.
void Animator::Apply(int layer) {
    const LayerState& ls = layers[static_cast<size_t>(layer)];
    if (static_cast<size_t>(layer) >= bound.size()) return;
    const auto& states = bound[static_cast<size_t>(layer)];
    if (static_cast<size_t>(ls.state) >= states.size()) return;
    const AnimatorState& s = controller->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    float time = ClipTime(ls.normalizedTime, s.loop, StateLength(s));
    for (const Bound& b : states[static_cast<size_t>(ls.state)]) {
        float value = b.curve->Evaluate(time);
        switch (b.kind) {
            case Bound::TransformChannel: {
                SceneObject* o = b.object.Get();
                if (!o) break;
                Transform& tr = o->GetTransform();
                // Channels come in threes: 4 is 4 % 3 = 1, the y axis of the Euler angles.
                int axis = b.property % 3;
                if (b.property < 3) {
                    // Only this axis is replaced, so the other axes keep what other curves or code
                    // gave them, and an unchanged value does not touch the transform.
                    Vector3 p = tr.LocalPosition();
                    if (p[axis] != value) { p[axis] = value; tr.SetLocalPosition(p); }
                } else if (b.property < 6) {
                    EulerSlot& slot = eulerSlots[static_cast<size_t>(b.eulerSlot)];
                    // The remembered triple counts only while the rotation is still the one
                    // written last. If other code has turned the object since, its angles are read
                    // afresh.
                    Vector3 e = slot.valid && tr.LocalRotation() == slot.written ? slot.euler : tr.LocalEulerAngles();
                    if (e[axis] != value || !slot.valid) {
                        e[axis] = value;
                        tr.SetLocalEulerAngles(e);
                    }
                    slot.euler = e;
                    // Stores the rotation as the transform returns it, so the next comparison is
                    // against the very same value.
                    slot.written = tr.LocalRotation();
                    slot.valid = true;
                } else {
                    Vector3 sc = tr.LocalScale();
                    if (sc[axis] != value) { sc[axis] = value; tr.SetLocalScale(sc); }
                }
                break;
            }
            case Bound::ActiveFlag: {
                SceneObject* o = b.object.Get();
                // A curve yields floats, so 0.5 is the dividing line, with exactly 0.5 counting as
                // inactive.
                bool active = value > 0.5f;
                if (o && o->ActiveSelf() != active) o->SetActive(active);
                break;
            }
            case Bound::TargetChannel:
                // target is a raw pointer into the component, so the reference has to be checked
                // first.
                if (b.component.Get()) b.target->SetAnimatedProperty(b.property, value);
                break;
        }
    }
}

// Running after Update means a bound curve overwrites what Update wrote to the same property.
void Animator::LateUpdate() { Evaluate(Time::DeltaTime()); }

}  // namespace engine
