/*
 * Scalar, angle and vector helpers that hold no state. The angle functions build on each other:
 * Repeat wraps a value, DeltaAngle uses it to find the shorter turn, and MoveTowardsAngle and
 * LerpAngle follow that turn. The saturating conversions test the range before they cast.
 */
#include "engine/math/Mathf.h"

#include <limits>

#include <cmath>

namespace engine {

float Mathf::InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero.
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// The floor makes negative input wrap upward: -30 with length 360 gives 330. The clamp catches
// rounding that lands just outside the range.
float Mathf::Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// A triangle wave: with length 3, t = 4 gives 3 - |4 - 3| = 2.
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// From 10 to 350 the wrapped difference is 340, which becomes -20.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta, not target, to take the shorter way: 350 toward 10 by 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

Vector3 Mathf::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    // The zero test also prevents 0/0 when maxDelta is negative.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

Vector3 Mathf::Normalize(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0.0f);
}

int Mathf::SaturatingInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

long long Mathf::SaturatingInt64(double v) {
    if (std::isnan(v)) return 0;
    // 2^63 is exact as a double; the largest long long is not.
    constexpr double top = 9223372036854775808.0;
    if (v <= -top) return std::numeric_limits<long long>::min();
    if (v >= top) return std::numeric_limits<long long>::max();
    return static_cast<long long>(v);
}

}  // namespace engine
