#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Matrix4x4.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystemModules.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// Emits, moves and ages particles by its modules; a ParticleSystemRenderer on the same object draws
// them. It steps once per frame, after every LateUpdate (so code that rewrites particles late in the
// frame sees them drawn that frame), by the scaled frame time. Particle storage is sized once to
// maxParticles: a steady frame allocates nothing. "With children" calls reach the particle systems of
// the object's descendants too. Randomness comes from the system's own seed, so Simulate with restart
// repeats the same particles.
class ParticleSystem : public Component {
public:
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    LimitVelocityOverLifetimeModule limitVelocityOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    NoiseModule noise;
    TextureSheetAnimationModule textureSheetAnimation;
    SubEmittersModule subEmitters;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);  // settings only

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Jumps t seconds ahead (from the start when restart is set) in fixed steps, and leaves the system
    // paused there.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    // Emits count particles now, whatever emission says.
    void Emit(int count);
    // Emits one particle with these values (in simulation space).
    void EmitAt(const Vector3& position, const Vector3& velocity, float size, float lifetime, const Color32& color);

    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return paused; }
    bool IsStopped() const { return !playing && !paused && count == 0; }
    bool IsEmitting() const { return playing && emitting; }
    // Whether it has live particles or will emit more (or, with children, any descendant does).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return count; }
    // Seconds into the current cycle.
    float Time() const { return time; }

    std::uint32_t RandomSeed() const { return randomSeed; }
    // A fixed seed; auto seeding is then off.
    void SetRandomSeed(std::uint32_t seed);
    bool UseAutoRandomSeed() const { return useAutoRandomSeed; }
    void SetUseAutoRandomSeed(bool on) { useAutoRandomSeed = on; }

    // Copies up to out.size() live particles into the caller's buffer; returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles by the first n of the buffer (at most maxParticles).
    void SetParticles(std::span<const Particle> particles, int n);
    void SetParticles(std::span<const Particle> particles) { SetParticles(particles, static_cast<int>(particles.size())); }
    std::span<const Particle> Particles() const { return {store.data(), static_cast<std::size_t>(count)}; }

    // What the renderer draws from: simulation space to world.
    Matrix4x4 SimulationToWorld() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPreRender() override;

private:
    PELLAR_FIELDS_FRIEND(ParticleSystem);

    void Advance(float dt);
    void Restart();
    void Reseed();
    void EnsureStorage();
    // Leaves out each Birth sub-emitter whose own Birth sub-emitters lead back here: every birth
    // would start another without end.
    void RefuseBirthCycles();
    void EmitOne(const Matrix4x4& emitterToWorld, const Quaternion& emitterRotation);
    void SpawnSub(const Particle& p, SubEmitterType type);
    void ShapePoint(Vector3& position, Vector3& direction);
    void BuildMeshTable();
    float Rand();
    template <class F> void ForEachChild(F&& f);
    template <class F> void ForEachChild(F&& f) const;

    std::vector<Particle> store;  // the first count are alive
    int count = 0;
    bool playing = false;
    bool paused = false;
    bool emitting = false;
    float time = 0.0f;       // into the cycle
    float delayLeft = 0.0f;  // of the start delay
    double rateAccumulator = 0.0;
    double distanceAccumulator = 0.0;
    Vector3 lastEmitterPosition{0.0f};
    bool hasLastEmitterPosition = false;
    std::vector<int> burstCyclesDone;  // per burst, this cycle
    std::uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;
    bool seeded = false;
    std::uint64_t rng = 0;
    std::vector<float> meshAreas;  // cumulative triangle areas of the shape mesh
    std::vector<int> meshTriangles;
    const Mesh* meshTableFor = nullptr;
};

}  // namespace engine
