#pragma once
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldLimit.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"

// The settings of a particle system, module by module, as plain records. Content gives each module as
// one object of the particle system's fields: {"main": {"duration": 2, ...}, "emission": {...}}.

namespace engine {

class FieldLoadContext;
class Mesh;
class ParticleSystem;

enum class SimulationSpace { Local, World };
template <>
struct EnumNames<SimulationSpace> {
    static constexpr std::pair<SimulationSpace, const char*> values[] = {
        {SimulationSpace::Local, "Local"}, {SimulationSpace::World, "World"}};
};

enum class ShapeType { Sphere, Hemisphere, Cone, Box, Circle, Edge, Mesh };
template <>
struct EnumNames<ShapeType> {
    static constexpr std::pair<ShapeType, const char*> values[] = {
        {ShapeType::Sphere, "Sphere"}, {ShapeType::Hemisphere, "Hemisphere"}, {ShapeType::Cone, "Cone"},
        {ShapeType::Box, "Box"},       {ShapeType::Circle, "Circle"},         {ShapeType::Edge, "Edge"},
        {ShapeType::Mesh, "Mesh"}};
};

struct MainModule {
    // A cycle shorter than a frame would be walked many times a frame (content uses 100000 s for one
    // that never ends). Thousands of particles already fill a screen; 100000 is a few MB and a frame's work.
    static constexpr FieldLimit DURATION{0.01, 1e6, "seconds of a cycle"};
    static constexpr FieldLimit SIMULATION_SPEED{0, 100, "times the scene's time"};
    static constexpr FieldLimit MAX_PARTICLES{0, 100000, "particles alive at once"};

    float duration = 5.0f;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;
    MinMaxCurve startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    MinMaxCurve startRotation = 0.0f;  // degrees
    MinMaxGradient startColor;
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
};

struct Burst {
    // One burst never emits more than a system holds; a burst repeats at most 10000 times a cycle.
    static constexpr FieldLimit TIME{0, 3600, "seconds into the cycle"};
    static constexpr FieldLimit COUNT{0, 100000, "particles of one burst"};
    static constexpr FieldLimit CYCLES{0, 10000, "repeats of a burst, 0 for the whole cycle"};
    static constexpr FieldLimit REPEAT_INTERVAL{0.001, 3600, "seconds between repeats"};

    float time = 0.0f;  // seconds into the cycle
    MinMaxCurve count = 30.0f;
    int cycles = 1;     // 0: every interval for the rest of the cycle
    float repeatInterval = 0.01f;
    float probability = 1.0f;
};

struct EmissionModule {
    static constexpr FieldLimit RATE_OVER_TIME{0, 100000, "particles a second"};
    static constexpr FieldLimit RATE_OVER_DISTANCE{0, 100000, "particles a world unit"};

    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;      // particles per second, over the cycle's normalised time
    MinMaxCurve rateOverDistance = 0.0f;   // particles per world unit the emitter moves
    std::vector<Burst> bursts;
};

struct ShapeModule {
    bool enabled = true;
    ShapeType shapeType = ShapeType::Cone;
    float radius = 1.0f;
    float radiusThickness = 1.0f;  // 0 emits from the surface, 1 from the whole volume
    float angle = 25.0f;           // cone: degrees from the axis at the rim
    float arc = 360.0f;            // degrees of circle, cone and sphere used
    Vector3 position{0.0f};
    Vector3 rotation{0.0f};        // Euler degrees
    Vector3 scale{1.0f};
    float randomDirectionAmount = 0.0f;
    std::shared_ptr<Mesh> mesh;    // for ShapeType::Mesh: a point on its surface, along the face normal
};

struct VelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x = 0.0f, y = 0.0f, z = 0.0f;
    SimulationSpace space = SimulationSpace::Local;
};

struct LimitVelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve limit = 1.0f;
    float dampen = 1.0f;  // share of the excess speed taken away each frame
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color;
};

struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = 1.0f;
};

struct RotationOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve angularVelocity = 45.0f;  // degrees per second
};

struct NoiseModule {
    static constexpr FieldLimit FREQUENCY{0, 1000, "of the noise field, per world unit"};

    bool enabled = false;
    float strength = 1.0f;     // world units per second of drift
    float frequency = 0.5f;    // of the noise field, per world unit
    float scrollSpeed = 0.0f;  // how fast the field changes, per second
};

struct TextureSheetAnimationModule {
    static constexpr FieldLimit TILES{1, 256, "tiles of the sheet a side"};
    static constexpr FieldLimit CYCLE_COUNT{0, 10000, "times through the sheet in a lifetime"};

    bool enabled = false;
    int numTilesX = 1;
    int numTilesY = 1;
    MinMaxCurve frameOverTime = MinMaxCurve::Of(AnimationCurve::Linear(0, 0, 1, 1));  // 0..1 over the sheet
    MinMaxCurve startFrame = 0.0f;  // frames
    int cycleCount = 1;
};

enum class SubEmitterType { Birth, Death };
template <>
struct EnumNames<SubEmitterType> {
    static constexpr std::pair<SubEmitterType, const char*> values[] = {
        {SubEmitterType::Birth, "Birth"}, {SubEmitterType::Death, "Death"}};
};

// A child system that emits where a particle of this system is born or dies.
struct SubEmitter {
    static constexpr FieldLimit EMIT_COUNT{0, 1000, "particles for each parent particle"};

    Ref<ParticleSystem> system;
    SubEmitterType type = SubEmitterType::Death;
    int emitCount = 10;
};

struct SubEmittersModule {
    bool enabled = false;
    std::vector<SubEmitter> emitters;
};

bool LoadField(MainModule& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(Burst& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(EmissionModule& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(ShapeModule& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(VelocityOverLifetimeModule& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(LimitVelocityOverLifetimeModule& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(ColorOverLifetimeModule& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(SizeOverLifetimeModule& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(RotationOverLifetimeModule& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(NoiseModule& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(TextureSheetAnimationModule& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(SubEmitter& out, const nlohmann::json& v, FieldLoadContext& ctx);
bool LoadField(SubEmittersModule& out, const nlohmann::json& v, FieldLoadContext& ctx);
void RemapField(SubEmittersModule& field, const IdRemap& map);

}  // namespace engine

namespace engine {
template <>
struct HoldsReference<SubEmittersModule> : std::true_type {};
}  // namespace engine
