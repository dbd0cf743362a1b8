#pragma once
#include <cstdint>
#include <random>

#include "engine/math/Vector.h"

namespace engine {

// The engine's one seedable generator, the running engine's own (seeded from its settings), so each
// engine starts its sequence afresh. The mapping from raw numbers to ranges is our own, so a seed
// gives the same sequence with any standard library.
class Random {
public:
    static void InitState(uint32_t seed);
    static float Value();                          // [0, 1], both ends possible
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);  // max itself is never returned
    static Vector3 OnUnitSphere();
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();

    // An engine's generator (EngineContext holds one).
    struct State {
        std::mt19937 generator{12345u};
    };

private:
    static std::mt19937& Generator();
};

}  // namespace engine
