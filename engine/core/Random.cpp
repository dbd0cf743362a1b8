/*
 * Turns 32-bit draws from the current context's generator into floats, integers and vectors; all
 * share one sequence, so adding or reordering a draw changes the results after it.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/EngineContext.h"

namespace engine {

std::mt19937& Random::Generator() { return EngineContext::Current().random.generator; }

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

float Random::Value() { return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

int Random::Range(int lo, int hi) {
    // An empty or reversed range takes no draw, so the sequence does not advance.
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Scales the draw by span and keeps the high 32 bits: a draw of 2147483648 with lo 0 and hi 10
    // gives 5.
    return static_cast<int>(lo + static_cast<int64_t>((static_cast<uint64_t>(Generator()()) * span) >> 32));
}

Vector3 Random::OnUnitSphere() {
    // Uniform on the sphere: z uniform in [-1, 1], angle uniform.
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 6.28318530718f);
    // Rounding could push the difference just below zero, where the root would be NaN.
    float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Vector2 Random::InsideUnitCircle() {
    float a = Range(0.0f, 6.28318530718f);
    // Area grows with the square of the radius, so the root keeps points even: a value of 0.25
    // gives radius 0.5.
    float r = std::sqrt(Value());
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace engine
