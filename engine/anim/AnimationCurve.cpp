/*
 * Builds, edits and samples a curve of keyframes, and reads one from JSON. The constructor and
 * AddKey keep the keys in rising time with one key per time, and both the sampling and the tangent
 * setters divide by time differences that rely on it. Loading goes from LoadField through ReadKeys
 * to ReadKey, and the target curve is assigned only once everything has parsed, so a failed load
 * leaves it as it was.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldLoadContext.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) {
    // The sort must be stable: keys of equal time stay in the order given, so the loop below keeps
    // the last one. Times 0, 1, 1 leave two keys, the second being the later of the pair.
    std::stable_sort(k.begin(), k.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (const Keyframe& key : k) {
        if (!keys.empty() && keys.back().time == key.time) keys.back() = key;
        else keys.push_back(key);
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so a single key holds the end value.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (!(time > keys.front().time)) return keys.front().value;  // also NaN
    // With both ends handled, the search below finds a key that has another before it, so next - 1
    // and *next are valid.
    if (time >= keys.back().time) return keys.back().value;
    // First key after time; keys are few, and sorted.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // A non-finite tangent on either side makes the segment a step: a's value holds until b's
    // time.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // Cubic Hermite. Tangents are value per unit of time, so dt scales them to the segment. From
    // (0, 0) to (2, 10) at time 0.5, u is 0.25: zero tangents give 1.5625, and tangents of 5 give
    // 2.5, the straight line.
    float dt = b.time - a.time;
    float u = (time - a.time) / dt;
    float u2 = u * u;
    float u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1;
    float h10 = u3 - 2 * u2 + u;
    float h01 = -2 * u3 + 3 * u2;
    float h11 = u3 - u2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Replaces a key at exactly the same time, else inserts in order. Returns the key's index; an
// insertion shifts later indices by one, and neighbours keep their tangents.
int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time) *at = key;
    else at = keys.insert(at, key);
    return static_cast<int>(at - keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    // An index out of range is ignored.
    if (index >= 0 && index < Length()) keys.erase(keys.begin() + index);
}

void AnimationCurve::SetLinearTangents() {
    for (size_t i = 0; i < keys.size(); ++i) {
        // The outermost tangents are 0 and have no effect, since Evaluate clamps outside the keys.
        keys[i].inTangent = i > 0 ? (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time) : 0.0f;
        keys[i].outTangent =
            i + 1 < keys.size() ? (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time) : 0.0f;
    }
}

void AnimationCurve::SetSmoothTangents() {
    for (size_t i = 0; i < keys.size(); ++i) {
        float slope = 0.0f;
        // Slope between the two neighbours, skipping the key itself: for (0, 0), (1, 4), (3, 6)
        // the middle key gets 6 / 3 = 2. End keys stay flat.
        if (i > 0 && i + 1 < keys.size())
            slope = (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time);
        keys[i].inTangent = keys[i].outTangent = slope;
    }
}

namespace {

bool ReadNumbers(const nlohmann::json& v, size_t count, float* out) {
    // The exact size is checked before anything is written, so ReadKey can try two numbers and
    // then four on the same buffer.
    if (!v.is_array() || v.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// One key; hasTangents says whether the content gave its tangents.
bool ReadKey(const nlohmann::json& v, Keyframe& key, bool& hasTangents, FieldLoadContext& ctx) {
    // A two-number key leaves the last two at 0, which makes its tangents flat.
    float n[4] = {0, 0, 0, 0};
    if (v.is_array() && (ReadNumbers(v, 2, n) || ReadNumbers(v, 4, n))) {
        key = Keyframe(n[0], n[1], n[2], n[3]);
        hasTangents = v.size() == 4;
        return true;
    }
    if (v.is_object() && v.contains("time") && v["time"].is_number() && v.contains("value") && v["value"].is_number()) {
        key = Keyframe(v["time"].get<float>(), v["value"].get<float>());
        hasTangents = false;
        for (const char* name : {"inTangent", "outTangent"}) {
            if (!v.contains(name)) continue;
            if (!v[name].is_number()) {
                ctx.PushPath(std::string(".") + name);
                ctx.Fail("expected a number");
                ctx.PopPath();
                return false;
            }
            (name[0] == 'i' ? key.inTangent : key.outTangent) = v[name].get<float>();
            // One tangent is enough to count as given.
            hasTangents = true;
        }
        return true;
    }
    ctx.Fail("expected a key [time, value], [time, value, inTangent, outTangent] or {\"time\": t, \"value\": v}");
    return false;
}

bool ReadKeys(const nlohmann::json& list, const std::string& tangents, AnimationCurve& out, FieldLoadContext& ctx) {
    if (!list.is_array()) {
        ctx.Fail("expected a list of keys");
        return false;
    }
    std::vector<Keyframe> keys;
    bool allGiven = true;
    for (size_t i = 0; i < list.size(); ++i) {
        Keyframe k;
        bool given = false;
        ctx.PushPath("[" + std::to_string(i) + "]");
        bool ok = ReadKey(list[i], k, given, ctx);
        ctx.PopPath();
        if (!ok) return false;
        allGiven = allGiven && given;
        keys.push_back(k);
    }
    AnimationCurve curve(std::move(keys));
    // A single key without tangents makes the mode recompute those of all keys, given ones
    // included. If every key has its own, the mode is ignored.
    if (!allGiven && tangents == "linear") curve.SetLinearTangents();
    else if (!allGiven && tangents == "smooth") curve.SetSmoothTangents();
    out = std::move(curve);
    return true;
}

}  // namespace

bool LoadField(AnimationCurve& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (v.is_array()) return ReadKeys(v, "flat", out, ctx);
    // The shorthand must be the object's sole member; with others beside it, the object needs
    // "keys" or is rejected.
    if (v.is_object() && v.size() == 1 && (v.contains("linear") || v.contains("easeInOut"))) {
        bool linear = v.contains("linear");
        float n[4];
        if (!ReadNumbers(linear ? v["linear"] : v["easeInOut"], 4, n)) {
            ctx.PushPath(linear ? ".linear" : ".easeInOut");
            ctx.Fail("expected [t0, v0, t1, v1]");
            ctx.PopPath();
            return false;
        }
        out = linear ? AnimationCurve::Linear(n[0], n[1], n[2], n[3]) : AnimationCurve::EaseInOut(n[0], n[1], n[2], n[3]);
        return true;
    }
    if (v.is_object() && v.contains("keys")) {
        std::string tangents = "flat";
        if (v.contains("tangents")) {
            const auto& t = v["tangents"];
            if (!t.is_string() || (t != "flat" && t != "linear" && t != "smooth")) {
                ctx.PushPath(".tangents");
                ctx.Fail("expected \"flat\", \"linear\" or \"smooth\"");
                ctx.PopPath();
                return false;
            }
            tangents = t.get<std::string>();
        }
        // The path is pushed around the read so that an error names the place, such as
        // .keys[2].inTangent, and popped on failure too.
        ctx.PushPath(".keys");
        bool ok = ReadKeys(v["keys"], tangents, out, ctx);
        ctx.PopPath();
        return ok;
    }
    ctx.Fail("expected a curve: a list of keys, {\"keys\": [...]}, {\"linear\": [t0, v0, t1, v1]} or {\"easeInOut\": [...]}");
    return false;
}

}  // namespace engine
