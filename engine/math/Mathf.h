#pragma once
#include "engine/math/Vector.h"

namespace engine {

// Scalar and vector helpers with the engine's conventions (angles in degrees).
class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Far below the rounding step near 1, so adding it to 1 changes nothing. Approximately uses
    // eight times this as its floor, which lets 0 equal 0 under a strict comparison.
    static constexpr float Epsilon = 1.17549435e-38f;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    // A number as an integer without undefined behaviour: truncated toward zero, saturated at the
    // ends of the type's range, NaN as 0. Every conversion of a number that content, a clip or the
    // clock can make huge goes through these.
    static int SaturatingInt(double v);
    static long long SaturatingInt64(double v);
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v);
    static float MoveTowards(float current, float target, float maxDelta);
    // Difference brought into (-180, 180].
    static float DeltaAngle(float current, float target);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float LerpAngle(float a, float b, float t);
    // Hermite interpolation between from and to, t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static bool Approximately(float a, float b);
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
    static Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
    static float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
    static float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
    static float Magnitude(const Vector3& v) { return glm::length(v); }
    // Zero stays zero instead of becoming NaN.
    static Vector3 Normalize(const Vector3& v);
};

}  // namespace engine
