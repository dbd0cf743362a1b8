/*
 * Loads a particle value from JSON, finds its largest value and holds it to a field's limit.
 * LoadField picks the mode from the JSON's shape, and ApplyLimit relies on MaxValue for the curve
 * modes. Failures are reported through the load context along with a false return.
 */
#include "engine/particles/MinMaxCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldLimit.h"
#include "engine/core/FieldLoadContext.h"

namespace engine {

float MinMaxCurve::MaxValue() const {
    auto top = [](const AnimationCurve& c) {
        // Starting from the first key, not 0, keeps an all-negative curve's top: keys -3 and -1
        // give -1.
        float m = c.Keys().empty() ? 0.0f : c.Keys()[0].value;
        for (const Keyframe& k : c.Keys()) m = std::max(m, k.value);
        return m;
    };
    switch (mode) {
    case CurveMode::Constant: return constantMax;
    case CurveMode::TwoConstants: return std::max(constantMin, constantMax);
    case CurveMode::Curve: return top(curveMax) * curveMultiplier;
    case CurveMode::TwoCurves: return std::max(top(curveMin), top(curveMax)) * curveMultiplier;
    }
    return constantMax;
}

bool LoadField(MinMaxCurve& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    if (v.is_number()) {
        out = MinMaxCurve(v.get<float>());
        return true;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        out = MinMaxCurve::Between(v[0].get<float>(), v[1].get<float>());
        return true;
    }
    if (!v.is_object() || !(v.contains("curve") || (v.contains("min") && v.contains("max")))) {
        ctx.Fail("expected a number, [min, max], {\"curve\": ...} or {\"min\": ..., \"max\": ...}");
        return false;
    }
    // Filled separately, so a failure partway leaves out untouched.
    MinMaxCurve c;
    if (v.contains("multiplier")) {
        ctx.PushPath(".multiplier");
        const bool ok = LoadField(c.curveMultiplier, v["multiplier"], ctx);
        ctx.PopPath();
        if (!ok) return false;
    }
    // The path is popped before the result is returned, so it stays balanced on failure too.
    auto curve = [&](const char* key, AnimationCurve& target) {
        ctx.PushPath(std::string(".") + key);
        const bool ok = LoadField(target, v[key], ctx);
        ctx.PopPath();
        return ok;
    };
    // "curve" wins when "min" and "max" are present as well.
    if (v.contains("curve")) {
        c.mode = CurveMode::Curve;
        if (!curve("curve", c.curveMax)) return false;
    } else {
        c.mode = CurveMode::TwoCurves;
        if (!curve("min", c.curveMin) || !curve("max", c.curveMax)) return false;
    }
    out = std::move(c);
    return true;
}

bool ApplyLimit(MinMaxCurve& curve, const FieldLimit& limit, FieldLoadContext& ctx) {
    if (curve.mode == CurveMode::Constant || curve.mode == CurveMode::TwoConstants) {
        bool inside = ApplyLimit(curve.constantMax, limit, ctx);
        // The call stands before && so that constantMin is checked even when constantMax already
        // failed.
        if (curve.mode == CurveMode::TwoConstants) inside = ApplyLimit(curve.constantMin, limit, ctx) && inside;
        else curve.constantMin = curve.constantMax;
        return inside;
    }
    const float top = curve.MaxValue();
    if (std::isfinite(top) && top <= limit.max) return true;
    // Dividing the multiplier out gives the keys' own top, from which a new multiplier is found.
    // With top key 4, multiplier 5 and limit 10, the top is 20, unscaled is 4 and the multiplier
    // becomes 2.5. The keys stay unchanged; a top that is not finite sets the multiplier to 0.
    const float unscaled = curve.curveMultiplier != 0.0f ? top / curve.curveMultiplier : 0.0f;
    curve.curveMultiplier = std::isfinite(unscaled) && unscaled > 0.0f ? static_cast<float>(limit.max) / unscaled : 0.0f;
    ctx.Fail(limit.Past(static_cast<double>(top), limit.max));
    return false;
}

}  // namespace engine
