#pragma once
#include <cstdint>

#include "engine/math/Color32.h"
#include "engine/math/Vector.h"

namespace engine {

// One live particle as the system keeps it and as GetParticles / SetParticles hand it over. Positions
// and velocities are in the system's simulation space (its object's space when it simulates locally).
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};        // its own; the over-lifetime modules add theirs on top
    float rotation = 0.0f;         // degrees about the view axis
    float angularVelocity = 0.0f;  // degrees per second
    float startSize = 1.0f;
    float size = 1.0f;             // this frame's, after size over lifetime
    Color32 startColor;
    Color32 color;                 // this frame's, after colour over lifetime
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    std::uint32_t randomSeed = 0;  // fixes the particle's picks between curves

    // How far through its life the particle is, 0 at birth to 1 at death.
    float NormalizedAge() const {
        return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

}  // namespace engine
