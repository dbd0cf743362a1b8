#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class FieldLoadContext;
struct FieldLimit;

enum class CurveMode { Constant, TwoConstants, Curve, TwoCurves };

// A particle setting over time: a constant, a random value between two constants, a curve over the
// normalised time, or a random value between two curves; curves are scaled by the multiplier.
// The random part is a number in [0, 1] the particle keeps, so one particle reads one curve.
struct MinMaxCurve {
    CurveMode mode = CurveMode::Constant;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curveMin;
    AnimationCurve curveMax;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT: a number is a curve
    static MinMaxCurve Between(float a, float b) {
        MinMaxCurve c(a);
        c.mode = CurveMode::TwoConstants;
        c.constantMax = b;
        return c;
    }
    static MinMaxCurve Of(AnimationCurve curve, float multiplier = 1.0f) {
        MinMaxCurve c;
        c.mode = CurveMode::Curve;
        c.curveMax = std::move(curve);
        c.curveMultiplier = multiplier;
        return c;
    }

    float Evaluate(float time, float random01) const {
        switch (mode) {
        case CurveMode::Constant: return constantMax;
        case CurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * random01;
        case CurveMode::Curve: return curveMax.Evaluate(time) * curveMultiplier;
        case CurveMode::TwoCurves: {
            const float a = curveMin.Evaluate(time), b = curveMax.Evaluate(time);
            return (a + (b - a) * random01) * curveMultiplier;
        }
        }
        return constantMax;
    }
    // The largest value it can give (used to size what depends on it).
    float MaxValue() const;
};

// Brings every value the curve can give inside limit (constants clamped, a curve's multiplier
// scaled), reporting through ctx when it had to.
bool ApplyLimit(MinMaxCurve& curve, const FieldLimit& limit, FieldLoadContext& ctx);

// Content form: 5 | [min, max] | {"curve": CURVE, "multiplier": m} | {"min": CURVE, "max": CURVE, "multiplier": m}
bool LoadField(MinMaxCurve& out, const nlohmann::json& v, FieldLoadContext& ctx);

}  // namespace engine
