#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FieldLoadContext;

// One key of a curve: the value at a time and the slopes on its two sides (value per second).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
};

// A value over time: cubic Hermite segments between keys (each segment takes the out-tangent of its
// first key and the in-tangent of its second), the first or last key's value outside the keys. An
// infinite tangent holds the segment's first value until the next key (a step). No keys reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through (t0, v0) and (t1, v1); a single key when the times are equal.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: from v0 to v1 along 3u² − 2u³.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    // Inserts in time order; a key at the time of an existing one replaces it. Returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return keys; }
    int Length() const { return static_cast<int>(keys.size()); }
    // Time of the last key (0 without keys).
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    // Tangent helpers for authored keys: straight lines between neighbours, or smooth slopes
    // (the slope between the two neighbours, flat at the ends).
    void SetLinearTangents();
    void SetSmoothTangents();

private:
    std::vector<Keyframe> keys;  // sorted by time, times distinct
};

// Content form of a curve field:
//   [[t, v], [t, v, inTangent, outTangent], {"time": t, "value": v, "inTangent": a, "outTangent": b}]
//   {"keys": [...], "tangents": "flat" | "linear" | "smooth"}   (tangents of keys that give none)
//   {"linear": [t0, v0, t1, v1]} or {"easeInOut": [t0, v0, t1, v1]}
bool LoadField(AnimationCurve& out, const nlohmann::json& v, FieldLoadContext& ctx);

}  // namespace engine
