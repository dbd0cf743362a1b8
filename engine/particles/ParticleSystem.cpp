/*
 * Keeps one system's particles in a preallocated store whose first count entries are alive, and
 * steps, emits and removes them. OnPreRender and Simulate both go through Advance, which ages and
 * moves the live particles first and then turns rate, distance and bursts into EmitOne calls.
 * EmitOne takes a point and direction from ShapePoint, fills the next slot and hands the birth to
 * SpawnSub, which emits into other systems. Storage must be sized (EnsureStorage) and the
 * generator seeded (Reseed) before a particle is emitted. Emission draws from the running sequence
 * of Rand, while over-lifetime values come from ParticleRandom, a pure function of the particle's
 * seed.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/Mesh.h"

namespace engine {

// Only settings are registered; running state such as count, time and rng is not. The limit paths
// are plain strings that the compiler cannot check against the members, so renaming a module field
// means changing its path here too.
PELLAR_COMPONENT(ParticleSystem) {
    t.Field("main", &ParticleSystem::main);
    t.Field("emission", &ParticleSystem::emission);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime);
    t.Field("limitVelocityOverLifetime", &ParticleSystem::limitVelocityOverLifetime);
    t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    t.Field("rotationOverLifetime", &ParticleSystem::rotationOverLifetime);
    t.Field("noise", &ParticleSystem::noise);
    t.Field("textureSheetAnimation", &ParticleSystem::textureSheetAnimation);
    t.Field("subEmitters", &ParticleSystem::subEmitters);
    t.Field("randomSeed", &ParticleSystem::randomSeed);
    t.Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed);
    t.Limit("main.duration", MainModule::DURATION)
        .Limit("main.simulationSpeed", MainModule::SIMULATION_SPEED)
        .Limit("main.maxParticles", MainModule::MAX_PARTICLES)
        .Limit("emission.rateOverTime", EmissionModule::RATE_OVER_TIME)
        .Limit("emission.rateOverDistance", EmissionModule::RATE_OVER_DISTANCE)
        .Limit("emission.bursts[].time", Burst::TIME)
        .Limit("emission.bursts[].count", Burst::COUNT)
        .Limit("emission.bursts[].cycles", Burst::CYCLES)
        .Limit("emission.bursts[].repeatInterval", Burst::REPEAT_INTERVAL)
        .Limit("noise.frequency", NoiseModule::FREQUENCY)
        .Limit("textureSheetAnimation.numTilesX", TextureSheetAnimationModule::TILES)
        .Limit("textureSheetAnimation.numTilesY", TextureSheetAnimationModule::TILES)
        .Limit("textureSheetAnimation.cycleCount", TextureSheetAnimationModule::CYCLE_COUNT)
        .Limit("subEmitters.emitters[].emitCount", SubEmitter::EMIT_COUNT);
}

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float DEG = PI / 180.0f;
const Vector3 GRAVITY(0.0f, -9.81f, 0.0f);

// Each step can be undone (xor with a shifted copy, multiplication by an odd number modulo 2^32),
// so different inputs give different outputs. Zero maps to zero.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A particle's own fixed number in [0, 1) for one purpose (channel).
float ParticleRandom(std::uint32_t seed, std::uint32_t channel) {
    // The top 24 bits of the hash fit a float exactly, so the result stays below 1. Each property
    // uses its own channel number, otherwise a particle's picks for size and colour, say, would
    // rise and fall together.
    return static_cast<float>(Hash(seed ^ (channel * 0x9e3779b9U)) >> 8) * (1.0f / 16777216.0f);
}

// Smooth value noise in [-1, 1] over a lattice of hashed values.
float Lattice(int x, int y, int z) {
    // The casts to unsigned make negative coordinates and large products wrap, which is defined,
    // where signed overflow would not be.
    const std::uint32_t h = Hash(static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(y) * 19349663U ^
                                 static_cast<std::uint32_t>(z) * 83492791U);
    return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// Blends the eight lattice values around p, along x, then y, then z. Using floor rather than
// truncation keeps the fraction in [0, 1) for negative coordinates too.
float ValueNoise(Vector3 p) {
    const Vector3 f = glm::floor(p);
    const int x = Mathf::SaturatingInt(f.x), y = Mathf::SaturatingInt(f.y), z = Mathf::SaturatingInt(f.z);
    Vector3 u = p - f;
    // Smoothstep weights: 0.25 becomes 0.15625 and 0.5 stays 0.5. Their slope is zero at both
    // ends, so the noise has no creases where one cell meets the next.
    u = u * u * (3.0f - 2.0f * u);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float x00 = lerp(Lattice(x, y, z), Lattice(x + 1, y, z), u.x);
    const float x10 = lerp(Lattice(x, y + 1, z), Lattice(x + 1, y + 1, z), u.x);
    const float x01 = lerp(Lattice(x, y, z + 1), Lattice(x + 1, y, z + 1), u.x);
    const float x11 = lerp(Lattice(x, y + 1, z + 1), Lattice(x + 1, y + 1, z + 1), u.x);
    return lerp(lerp(x00, x10, u.y), lerp(x01, x11, u.y), u.z);
}

// Scales each channel of a by the matching factor of b, so 200 with 0.5 gives 100. Factors are
// clamped to [0, 1] first, so a colour brighter than 1 cannot overflow the byte.
Color32 Multiply(const Color32& a, const Color& b) {
    auto ch = [](std::uint8_t v, float f) {
        const float c = std::clamp(f, 0.0f, 1.0f) * static_cast<float>(v);
        return static_cast<std::uint8_t>(std::lround(c));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

}  // namespace

// Members not listed here take their default initialisers: the copy has no particles, is not
// playing, is unseeded and builds its own mesh table when it first needs one. A new setting must
// be added to this list or copies lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o), main(o.main), emission(o.emission), shape(o.shape), velocityOverLifetime(o.velocityOverLifetime),
      limitVelocityOverLifetime(o.limitVelocityOverLifetime), colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetime(o.sizeOverLifetime), rotationOverLifetime(o.rotationOverLifetime), noise(o.noise),
      textureSheetAnimation(o.textureSheetAnimation), subEmitters(o.subEmitters), randomSeed(o.randomSeed),
      useAutoRandomSeed(o.useAutoRandomSeed) {}

namespace {
// Every particle system below o (o's own excluded), depth first; nothing is collected.
template <class F>
void WalkChildren(const SceneObject& o, F& f) {
    // A child's own systems are visited before those of its descendants. The callback runs in the
    // middle of the walk, so it should not add or remove objects or components below o.
    for (const auto& child : o.Children()) {
        for (const auto& c : child->Components())
            if (auto* s = dynamic_cast<ParticleSystem*>(c.get())) f(*s);
        WalkChildren(*child, f);
    }
}
}  // namespace

// The walk already reaches every depth, so callers pass withChildren = false to the systems they
// visit; with true, each one would walk its own subtree again and deep systems would be called
// several times.
template <class F>
void ParticleSystem::ForEachChild(F&& f) {
    if (const SceneObject* o = GetSceneObject()) WalkChildren(*o, f);
}

template <class F>
void ParticleSystem::ForEachChild(F&& f) const {
    // The cast only lets both overloads share one walk; the wrapper hands each system on as const.
    const_cast<ParticleSystem*>(this)->ForEachChild([&](const ParticleSystem& s) { f(s); });
}

// Cycles are cut here, before this system's first Play from OnEnable can emit anything.
void ParticleSystem::Awake() {
    RefuseBirthCycles();
    EnsureStorage();
}

void ParticleSystem::RefuseBirthCycles() {
    // Depth-first search along enabled Birth links. The seen list ends the walk when it meets a
    // loop that does not pass through this system. Death links are not followed, because they fire
    // only when a particle's life runs out and not within the birth itself.
    auto leadsBack = [this](const ParticleSystem* start) {
        std::vector<const ParticleSystem*> open{start}, seen;
        while (!open.empty()) {
            const ParticleSystem* s = open.back();
            open.pop_back();
            if (s == this) return true;
            if (!s->subEmitters.enabled || std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
            seen.push_back(s);
            for (const SubEmitter& sub : s->subEmitters.emitters)
                if (sub.type == SubEmitterType::Birth && sub.system.Get()) open.push_back(sub.system.Get());
        }
        return false;
    };
    std::vector<SubEmitter>& emitters = subEmitters.emitters;
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        const ParticleSystem* child = emitters[i].system.Get();
        // A direct link to itself needs no search, since SpawnSub skips it.
        if (emitters[i].type != SubEmitterType::Birth || !child || child == this || !leadsBack(child)) continue;
        Log::Error("ParticleSystem - subEmitters.emitters[" + std::to_string(i) + "]: a Birth sub-emitter whose births lead back to this system; it is left out",
                   GetSceneObject());
        // Only the reference is emptied; the entry stays, so the indices of the others hold, and
        // SpawnSub passes over it. With A and B giving birth to each other, the one checked first
        // loses its link, and the other then finds no way back and keeps its own.
        emitters[i].system = Ref<ParticleSystem>();
    }
}

// Starts this system alone, as systems on child objects have their own OnEnable.
void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

// Clearing as well as stopping means that enabling again finds no leftover particles and, with
// playOnAwake, starts from the beginning.
void ParticleSystem::OnDisable() { Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::OnPreRender() {
    if (paused) return;
    // A stopped system that still has particles goes on being stepped, so they live out their
    // lives after emission ends.
    if (!playing && count == 0) return;
    Advance(Time::DeltaTime() * main.simulationSpeed);
}

// Follows changes to maxParticles and to the number of bursts. Shrinking drops the particles at
// the end of the store. Resizing invalidates references into the store, so this must not run on a
// system while a Particle& from it is in use and its maxParticles may have changed.
void ParticleSystem::EnsureStorage() {
    const std::size_t want = static_cast<std::size_t>(std::max(main.maxParticles, 0));
    if (store.size() != want) {
        store.resize(want);
        count = std::min(count, static_cast<int>(want));
    }
    // A changed number of bursts resets every counter, even in mid-cycle; Advance then counts
    // through the moments already gone without firing them.
    if (burstCyclesDone.size() != emission.bursts.size()) burstCyclesDone.assign(emission.bursts.size(), 0);
}

// The new seed takes effect at the next Restart, or at the next Emit, EmitAt or sub-emitter spawn;
// until then Advance goes on with the old sequence.
void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    randomSeed = seed;
    useAutoRandomSeed = false;
    seeded = false;
}

void ParticleSystem::Reseed() {
    // The picked seed is stored, so RandomSeed() reports the one in use and it can be set again to
    // repeat a run.
    if (useAutoRandomSeed) randomSeed = static_cast<std::uint32_t>(Random::Range(0, 0x7fffffff));
    // The low bit is forced on because a xorshift generator with a zero state yields only zeros.
    // Widening before the shift keeps all 32 bits of the seed: seed 5 gives state 11.
    rng = (static_cast<std::uint64_t>(randomSeed) << 1) | 1u;
    seeded = true;
}

float ParticleSystem::Rand() {
    // xorshift64*: small, fast and the same on every standard library.
    rng ^= rng >> 12;
    // The state must stay 64 bits wide. The last step keeps the top 24 bits of the product, which
    // a float holds exactly, so the result lies in [0, 1).
    rng ^= rng << 25;
    rng ^= rng >> 27;
    return static_cast<float>((rng * 2685821657736338717ULL) >> 40) * (1.0f / 16777216.0f);
}

// Begins the cycle anew but leaves live particles alone; callers that want an empty system set
// count to 0 themselves. Reseed has to come before the start delay, which uses the first number of
// the sequence.
void ParticleSystem::Restart() {
    EnsureStorage();
    time = 0.0f;
    rateAccumulator = 0.0;
    distanceAccumulator = 0.0;
    // Forgetting the old position keeps an emitter that was moved while stopped from emitting for
    // that distance.
    hasLastEmitterPosition = false;
    std::fill(burstCyclesDone.begin(), burstCyclesDone.end(), 0);
    Reseed();
    delayLeft = std::max(0.0f, main.startDelay.Evaluate(0.0f, Rand()));
    emitting = true;
    playing = true;
}

void ParticleSystem::Play(bool withChildren) {
    // Resuming keeps the clock and the particles, so a system that Simulate left paused carries on
    // from the moment it reached. Calling Play on one already playing changes nothing.
    if (paused) {
        paused = false;
    } else if (!playing) {
        Restart();
    }
    if (withChildren) ForEachChild([](ParticleSystem& s) { s.Play(false); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    playing = false;
    emitting = false;
    paused = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) count = 0;
    if (withChildren) ForEachChild([behavior](ParticleSystem& s) { s.Stop(false, behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    // An idle system is not marked paused, or the next Play would only clear the flag instead of
    // starting it.
    if (playing || count > 0) paused = true;
    if (withChildren) ForEachChild([](ParticleSystem& s) { s.Pause(false); });
}

void ParticleSystem::Clear(bool withChildren) {
    count = 0;
    if (withChildren) ForEachChild([](ParticleSystem& s) { s.Clear(false); });
}

// Steps t seconds in slices: with a fixed step of 0.02, t = 0.05 runs as 0.02, 0.02 and 0.01.
// Without a usable fixed step it is one slice of t. Zero or negative t makes no step, but the
// system still ends paused.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    if (restart) {
        count = 0;
        seeded = false;
        Restart();
    } else if (!playing && count == 0) {
        Restart();
    }
    paused = false;
    const float step = fixedTimeStep && Time::FixedDeltaTime() > 0 ? Time::FixedDeltaTime() : t;
    float left = std::max(t, 0.0f);
    // The small threshold ends the loop when rounding leaves a sliver of time, which would
    // otherwise cost an extra step.
    while (left > 1e-6f) {
        const float d = std::min(step, left);
        // The simulation speed scales each slice, so t counts unscaled seconds, as the frame time
        // does in OnPreRender.
        Advance(d * main.simulationSpeed);
        left -= d;
    }
    paused = true;
    if (withChildren) ForEachChild([&](ParticleSystem& s) { s.Simulate(t, false, restart, fixedTimeStep); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A system waiting out its start delay counts as alive, since emitting is already set.
    if (count > 0 || (playing && emitting)) return true;
    bool alive = false;
    if (withChildren) ForEachChild([&](const ParticleSystem& s) { alive = alive || s.IsAlive(false); });
    return alive;
}

// The copy is in store order, which is not birth order: Advance fills the place of a dead particle
// with the last one.
int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const int n = std::min(count, static_cast<int>(out.size()));
    std::copy(store.begin(), store.begin() + n, out.begin());
    return n;
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int n) {
    // Storage is sized first so that n is limited by the current maxParticles. A negative n gives
    // an empty system.
    EnsureStorage();
    n = std::clamp(n, 0, std::min(static_cast<int>(particles.size()), static_cast<int>(store.size())));
    std::copy(particles.begin(), particles.begin() + n, store.begin());
    count = n;
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
    return main.simulationSpace == SimulationSpace::World ? Matrix4x4::Identity() : GetTransform().LocalToWorldMatrix();
}

// Works on a system that was never played, hence the seeding. It does not set playing; the new
// particles are stepped because count is above 0. Births beyond the store's size are dropped.
void ParticleSystem::Emit(int n) {
    EnsureStorage();
    if (!seeded) Reseed();
    const Transform& t = GetTransform();
    const Matrix4x4 toWorld = t.LocalToWorldMatrix();
    const Quaternion rotation = t.Rotation();
    for (int i = 0; i < n; ++i) EmitOne(toWorld, rotation);
}

void ParticleSystem::EmitAt(const Vector3& position, const Vector3& velocity, float size, float lifetime,
                            const Color32& color) {
    EnsureStorage();
    if (!seeded) Reseed();
    if (count >= static_cast<int>(store.size())) return;
    Particle& p = store[static_cast<std::size_t>(count++)];
    // Slots are reused, so the old particle's rotation and spin must be wiped. Unlike EmitOne,
    // this starts no Birth sub-emitters.
    p = Particle{};
    p.position = position;
    p.velocity = velocity;
    p.startSize = p.size = size;
    p.startLifetime = p.remainingLifetime = lifetime;
    p.startColor = p.color = color;
    p.randomSeed = static_cast<std::uint32_t>(Rand() * 16777216.0f) ^ (static_cast<std::uint32_t>(count) << 24);
}

// Builds running totals of triangle area so that a uniform pick lands on each triangle in
// proportion to its size. Areas 1 and 3 give the table 1, 4, and a pick of 2.5 then selects the
// second triangle. Without a mesh the table is left empty.
void ParticleSystem::BuildMeshTable() {
    meshTableFor = shape.mesh.get();
    meshAreas.clear();
    meshTriangles.clear();
    if (!shape.mesh) return;
    const auto& v = shape.mesh->Vertices();
    meshTriangles = shape.mesh->Triangles();
    const std::vector<int>& tris = meshTriangles;
    float total = 0.0f;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector3 a = v[static_cast<std::size_t>(tris[i])], b = v[static_cast<std::size_t>(tris[i + 1])],
                      c = v[static_cast<std::size_t>(tris[i + 2])];
        total += 0.5f * glm::length(glm::cross(b - a, c - a));
        meshAreas.push_back(total);
    }
}

// Gives a point and a unit direction in the shape's own space; EmitOne applies the shape's scale,
// rotation and offset. A disabled shape emits from the origin along +z.
void ParticleSystem::ShapePoint(Vector3& position, Vector3& direction) {
    if (!shape.enabled) {
        position = Vector3(0.0f);
        direction = Vector3(0, 0, 1);
        return;
    }
    const float r = shape.radius;
    const float thickness = std::clamp(shape.radiusThickness, 0.0f, 1.0f);
    const float arc = std::clamp(shape.arc, 0.0f, 360.0f) * DEG;
    switch (shape.shapeType) {
    case ShapeType::Sphere:
    case ShapeType::Hemisphere: {
        // Equal steps of z cut equal areas from a sphere, so a uniform z with a uniform angle
        // spreads directions evenly; a uniform polar angle would crowd the poles.
        const float z = 2.0f * Rand() - 1.0f;
        const float phi = Rand() * arc;
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vector3(s * std::cos(phi), s * std::sin(phi), z);
        if (shape.shapeType == ShapeType::Hemisphere) direction.z = std::fabs(direction.z);
        // A uniform point of the shell between (1 - thickness) r and r.
        const float inner = 1.0f - thickness;
        // Volume grows with the cube of the radius, hence the cube root. With thickness 1, a draw
        // of 0.125 gives k = 0.5; with thickness 0, k is 1 and each point lies on the surface.
        const float k = std::cbrt(inner * inner * inner + (1.0f - inner * inner * inner) * Rand());
        position = direction * (r * k);
        break;
    }
    case ShapeType::Cone: {
        const float phi = Rand() * arc;
        const float inner = 1.0f - thickness;
        // Area grows with the square of the radius, so the square root spreads points evenly over
        // the base disc.
        const float k = std::sqrt(inner * inner + (1.0f - inner * inner) * Rand());
        // The tilt grows from the axis outwards: with an angle of 30, a particle at half the
        // radius leans 15 degrees and one on the rim the full 30.
        const float tilt = shape.angle * DEG * k;
        position = Vector3(std::cos(phi), std::sin(phi), 0.0f) * (r * k);
        direction = Vector3(std::cos(phi) * std::sin(tilt), std::sin(phi) * std::sin(tilt), std::cos(tilt));
        break;
    }
    case ShapeType::Box:
        // A unit cube about the origin; its real size comes from shape.scale in EmitOne.
        position = Vector3(Rand() - 0.5f, Rand() - 0.5f, Rand() - 0.5f);
        direction = Vector3(0, 0, 1);
        break;
    case ShapeType::Circle: {
        const float phi = Rand() * arc;
        const float inner = 1.0f - thickness;
        const float k = std::sqrt(inner * inner + (1.0f - inner * inner) * Rand());
        direction = Vector3(std::cos(phi), std::sin(phi), 0.0f);
        position = direction * (r * k);
        break;
    }
    case ShapeType::Edge:
        position = Vector3((2.0f * Rand() - 1.0f) * r, 0.0f, 0.0f);
        direction = Vector3(0, 1, 0);
        break;
    case ShapeType::Mesh: {
        if (meshTableFor != shape.mesh.get()) BuildMeshTable();
        // A missing mesh, or one whose triangles have no area, falls back to the origin along +z.
        if (meshAreas.empty() || meshAreas.back() <= 0) {
            position = Vector3(0.0f);
            direction = Vector3(0, 0, 1);
            break;
        }
        const float pick = Rand() * meshAreas.back();
        const std::size_t tri = static_cast<std::size_t>(
            std::lower_bound(meshAreas.begin(), meshAreas.end(), pick) - meshAreas.begin());
        const auto& v = shape.mesh->Vertices();
        const std::vector<int>& all = meshTriangles;
        // The index is capped at the last triangle in case the search runs off the end of the
        // table.
        const std::size_t base = std::min(tri, meshAreas.size() - 1) * 3;
        const Vector3 a = v[static_cast<std::size_t>(all[base])], b = v[static_cast<std::size_t>(all[base + 1])],
                      c = v[static_cast<std::size_t>(all[base + 2])];
        float u = Rand(), w = Rand();
        // Two free draws cover a parallelogram; folding the far half back keeps the point inside
        // the triangle and the spread even. For example, (0.75, 0.5) becomes (0.25, 0.5).
        if (u + w > 1.0f) {
            u = 1.0f - u;
            w = 1.0f - w;
        }
        position = a + (b - a) * u + (c - a) * w;
        const Vector3 n = glm::cross(b - a, c - a);
        direction = glm::dot(n, n) > 0 ? glm::normalize(n) : Vector3(0, 0, 1);
        break;
    }
    }
    if (shape.randomDirectionAmount > 0) {
        // The tiny offset keeps three draws of exactly 0.5 from making a zero vector, which cannot
        // be normalised.
        const Vector3 random = glm::normalize(Vector3(Rand() - 0.5f, Rand() - 0.5f, Rand() - 0.5f) + Vector3(1e-6f));
        const Vector3 mixed = direction + (random - direction) * std::clamp(shape.randomDirectionAmount, 0.0f, 1.0f);
        // When the random direction nearly cancels the shape's, the mix has no usable length and
        // the shape's direction is kept.
        if (glm::dot(mixed, mixed) > 1e-12f) direction = glm::normalize(mixed);
    }
}

// Writes every field of the reused slot without clearing it first, so a field added to Particle
// must be set here too. A full store makes the call do nothing.
void ParticleSystem::EmitOne(const Matrix4x4& emitterToWorld, const Quaternion& emitterRotation) {
    if (count >= static_cast<int>(store.size())) return;
    Vector3 position, direction;
    ShapePoint(position, direction);
    const Quaternion shapeRotation = Quat::Euler(shape.rotation);
    // Scale applies in the shape's own axes, before the rotation and the offset. The direction is
    // only rotated, so it keeps unit length and startSpeed is the true speed.
    position = shapeRotation * (position * shape.scale) + shape.position;
    direction = shapeRotation * direction;

    const float nt = main.duration > 0 ? std::clamp(time / main.duration, 0.0f, 1.0f) : 0.0f;
    Particle& p = store[static_cast<std::size_t>(count++)];
    // Joins 24 random bits with 8 more to fill all 32 bits of the seed.
    p.randomSeed = static_cast<std::uint32_t>(Rand() * 16777216.0f) * 256u + static_cast<std::uint32_t>(Rand() * 256.0f);
    // A number is drawn for each setting even when its curve is constant, so switching a curve's
    // mode does not shift the draws of the others.
    const float speed = main.startSpeed.Evaluate(nt, Rand());
    // The floor gives a particle a positive lifetime even when the curve yields zero or less.
    p.startLifetime = p.remainingLifetime = std::max(main.startLifetime.Evaluate(nt, Rand()), 1e-4f);
    p.startSize = p.size = main.startSize.Evaluate(nt, Rand());
    p.rotation = main.startRotation.Evaluate(nt, Rand());
    p.angularVelocity = 0.0f;
    p.startColor = p.color = Color32::FromColor(main.startColor.Evaluate(nt, Rand()));
    if (main.simulationSpace == SimulationSpace::World) {
        p.position = emitterToWorld.MultiplyPoint3x4(position);
        p.velocity = emitterRotation * direction * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    // Comes last because the sub-emitters are placed by the particle's finished position.
    if (subEmitters.enabled) SpawnSub(p, SubEmitterType::Birth);
}

// Emits into each linked system of this type at the particle's world position, whether or not that
// system is playing. Skipping itself keeps a system from adding to its own store from inside its
// own emission.
void ParticleSystem::SpawnSub(const Particle& p, SubEmitterType type) {
    for (const SubEmitter& sub : subEmitters.emitters) {
        if (sub.type != type) continue;
        ParticleSystem* s = sub.system.Get();
        if (!s || s == this) continue;
        const Vector3 world = SimulationToWorld().MultiplyPoint3x4(p.position);
        s->EnsureStorage();
        if (!s->seeded) s->Reseed();
        const Quaternion rotation = s->GetTransform().Rotation();
        // Stands in for the child's transform: the particle's place with the child's rotation and
        // no scale.
        const Matrix4x4 at = Matrix4x4::TRS(world, rotation, Vector3(1.0f));
        const Matrix4x4 toChild = s->SimulationToWorld().Inverse();
        for (int i = 0; i < sub.emitCount; ++i) {
            const int before = s->count;
            s->EmitOne(at, rotation);
            if (s->count > before && s->main.simulationSpace == SimulationSpace::Local) {
                Particle& q = s->store[static_cast<std::size_t>(before)];
                // For a local child, EmitOne leaves the position relative to the spawn point, so
                // it goes to world space and back into the child's. With the spawn at (5, 0, 0)
                // and an unrotated, unscaled child at (2, 0, 0), a point at the origin ends at (3,
                // 0, 0). The velocity is already along the child's axes.
                q.position = toChild.MultiplyPoint3x4(at.MultiplyPoint3x4(q.position));
            }
        }
    }
}

// Takes time already scaled by the simulation speed. Live particles are stepped before new ones
// are emitted, so a newborn is first moved in the next step.
void ParticleSystem::Advance(float dt) {
    EnsureStorage();
    if (!(dt > 0)) return;
    const Transform& t = GetTransform();
    const bool world = main.simulationSpace == SimulationSpace::World;
    const Quaternion rotation = t.Rotation();
    const Quaternion inverseRotation = glm::inverse(rotation);
    // Gravity and world-space module velocities, expressed in the simulation space.
    const Vector3 gravity = (world ? GRAVITY : inverseRotation * GRAVITY) * main.gravityModifier;
    // Directions are rotated only when the module's space and the simulation space differ.
    const bool velocityInOtherSpace = velocityOverLifetime.enabled &&
                                      (velocityOverLifetime.space == SimulationSpace::World) != world;
    const float noiseTime = time * noise.scrollSpeed;

    for (int i = 0; i < count;) {
        Particle& p = store[static_cast<std::size_t>(i)];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) {
            // Must come before the slot is overwritten, as the sub-emitters read the dying
            // particle's position.
            if (subEmitters.enabled) SpawnSub(p, SubEmitterType::Death);
            // The last live particle fills the gap, and i stays put so that it is stepped in this
            // pass too.
            p = store[static_cast<std::size_t>(--count)];
            continue;
        }
        const float age = p.NormalizedAge();
        p.velocity += gravity * dt;
        if (limitVelocityOverLifetime.enabled) {
            const float speed = glm::length(p.velocity);
            const float limit = limitVelocityOverLifetime.limit.Evaluate(age, ParticleRandom(p.randomSeed, 1));
            if (speed > limit && speed > 0) {
                // Removes the dampen share of the excess: speed 10 with limit 4 and dampen 0.5
                // becomes 7.
                const float slowed = speed - (speed - limit) * std::clamp(limitVelocityOverLifetime.dampen, 0.0f, 1.0f);
                p.velocity *= slowed / speed;
            }
        }
        // Velocity from the modules is kept apart and never written to p.velocity; otherwise it
        // would build up from step to step and the speed limit would act on it.
        Vector3 extra(0.0f);
        if (velocityOverLifetime.enabled) {
            Vector3 v(velocityOverLifetime.x.Evaluate(age, ParticleRandom(p.randomSeed, 2)),
                      velocityOverLifetime.y.Evaluate(age, ParticleRandom(p.randomSeed, 3)),
                      velocityOverLifetime.z.Evaluate(age, ParticleRandom(p.randomSeed, 4)));
            if (velocityInOtherSpace) v = world ? rotation * v : inverseRotation * v;
            extra += v;
        }
        if (noise.enabled) {
            // The three axes read the same noise field at distant offsets, so they do not move in
            // step.
            const Vector3 q = p.position * noise.frequency + Vector3(noiseTime);
            extra += Vector3(ValueNoise(q), ValueNoise(q + Vector3(31.7f, 11.3f, 5.1f)),
                             ValueNoise(q + Vector3(7.9f, 43.1f, 19.3f))) *
                     noise.strength;
        }
        p.position += (p.velocity + extra) * dt;
        float spin = p.angularVelocity;
        if (rotationOverLifetime.enabled)
            spin += rotationOverLifetime.angularVelocity.Evaluate(age, ParticleRandom(p.randomSeed, 5));
        p.rotation += spin * dt;
        // Size and colour are worked out from the start values each time, not from the last
        // step's, so the curves do not compound.
        p.size = sizeOverLifetime.enabled
                     ? p.startSize * sizeOverLifetime.size.Evaluate(age, ParticleRandom(p.randomSeed, 6))
                     : p.startSize;
        p.color = colorOverLifetime.enabled
                      ? Multiply(p.startColor, colorOverLifetime.color.Evaluate(age, ParticleRandom(p.randomSeed, 7)))
                      : p.startColor;
        ++i;
    }

    if (!playing) return;
    // After the last cycle of a system that does not loop, playing stays set until the last
    // particle is gone.
    if (!emitting) {
        if (count == 0) playing = false;
        return;
    }
    float emitDt = dt;
    if (delayLeft > 0) {
        delayLeft -= dt;
        if (delayLeft > 0) return;
        // The part of the step beyond the delay is still used: 0.01 left and a step of 0.016 give
        // 0.006 seconds of emission.
        emitDt = -delayLeft;
        delayLeft = 0;
    }
    const Matrix4x4 toWorld = t.LocalToWorldMatrix();
    // The floor keeps the divisions below valid and makes each pass over a cycle use up some time.
    const float duration = std::max(main.duration, 1e-3f);

    // Rate over distance follows the emitter through the world.
    const Vector3 here = t.Position();
    if (emission.enabled && hasLastEmitterPosition) {
        distanceAccumulator += static_cast<double>(emission.rateOverDistance.Evaluate(time / duration, Rand())) *
                               static_cast<double>(glm::length(here - lastEmitterPosition));
    }
    // Updated even when emission is off, so switching it on later does not emit for the distance
    // covered meanwhile.
    lastEmitterPosition = here;
    hasLastEmitterPosition = true;

    // The cycle's time runs on; bursts fire when their moment falls in [from, to).
    float from = time;
    float left = emitDt;
    // A step that crosses the end of the cycle is split: with duration 5, time 4.99 and a step of
    // 0.03, one pass covers 0.01 and the next starts the new cycle with 0.02.
    while (left > 0 && emitting) {
        // The whole step when it fits in the cycle (so left reaches 0 exactly), else up to its end.
        const bool fits = from + left < duration;
        const float to = fits ? from + left : duration;
        const float span = fits ? left : duration - from;
        if (emission.enabled) {
            // Fractions carry over between steps: 50 per second over 0.016 s adds 0.8, so the
            // first step emits nothing and the second, at 1.6, emits one and keeps 0.6.
            rateAccumulator += static_cast<double>(emission.rateOverTime.Evaluate(from / duration, Rand())) *
                               static_cast<double>(span);
            for (std::size_t b = 0; b < emission.bursts.size(); ++b) {
                const Burst& burst = emission.bursts[b];
                const float interval = std::max(burst.repeatInterval, 1e-3f);
                while (true) {
                    const int done = burstCyclesDone[b];
                    // With cycles at 0 or below, the burst repeats until the cycle ends.
                    if (burst.cycles > 0 && done >= burst.cycles) break;
                    // The counter gives the next moment: time 1 with interval 0.5 fires at 1, 1.5,
                    // 2 and so on.
                    const float at = burst.time + interval * static_cast<float>(done);
                    if (at >= to || at >= duration) break;
                    // Counted before the checks below, so a moment that is skipped is used up and
                    // the loop moves on.
                    ++burstCyclesDone[b];
                    if (at < from && !(from == 0.0f && at <= 0.0f)) continue;  // a moment already past
                    if (burst.probability < 1.0f && Rand() > burst.probability) continue;
                    const int n = Mathf::SaturatingInt(std::round(burst.count.Evaluate(at / duration, Rand())));
                    for (int k = 0; k < n; ++k) EmitOne(toWorld, rotation);
                }
            }
        }
        left = fits ? 0.0f : left - span;
        from = to;
        if (from >= duration) {
            if (main.looping) {
                from = 0.0f;
                std::fill(burstCyclesDone.begin(), burstCyclesDone.end(), 0);
            } else {
                // Ends the loop, but what the rates have gathered up to the end is still emitted
                // below.
                emitting = false;
            }
        }
    }
    // Set before the emission below, so those particles read their start curves at the new time,
    // while bursts have read them at the time the step began.
    time = from;
    // The small allowance lets a sum that rounding left just under a whole number, such as
    // 0.9999999, count as whole; the tiny negative rest is carried on.
    const double whole = std::floor(rateAccumulator + 1e-6) + std::floor(distanceAccumulator + 1e-6);
    // The whole part is taken off even if the store is full, so births that find no room are
    // dropped and do not pile up for later.
    rateAccumulator -= std::floor(rateAccumulator + 1e-6);
    distanceAccumulator -= std::floor(distanceAccumulator + 1e-6);
    // Never more than the store holds: EmitOne stops at a full store, this stops the loop.
    const int emit = std::min(Mathf::SaturatingInt(whole), static_cast<int>(store.size()));
    for (int k = 0; k < emit; ++k) EmitOne(toWorld, rotation);
}

}  // namespace engine
