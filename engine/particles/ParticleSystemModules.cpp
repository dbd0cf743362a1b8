/*
 * Turns the JSON object of each particle module into its plain record. Each LoadField builds a
 * temporary ModuleReader over the record, chains one Field call per member and ends with Done,
 * whose result says whether the whole record was read without error. Members missing from the JSON
 * keep the value the record already had, so the defaults in the structs stand. The reader keeps
 * going after an error, so one pass reports all the problems it meets, each under its own path in
 * the FieldLoadContext. RemapField is the separate step that redirects the sub emitters'
 * references.
 */
#include "engine/particles/ParticleSystemModules.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldLoadContext.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Reads the members of one module record by name; a name it does not know is reported, the rest
// still load.
template <class S>
class ModuleReader {
public:
    // Keeps references only, so the reader must not outlive its arguments; the chains below use it
    // up within one expression.
    ModuleReader(S& target, const nlohmann::json& value, FieldLoadContext& context)
        : out(target), v(value), ctx(context) {
        // A value that is not an object is reported once here; Field and Done then return early,
        // so no further errors pile up for the same value.
        if (!v.is_object()) {
            ctx.Fail("expected an object of module settings");
            ok = false;
        }
    }

    // Loads one member if its key is present. The path is pushed around the load so that an error
    // inside it names this key, and must be popped again before the next member.
    template <class M>
    ModuleReader& Field(const char* name, M S::*member) {
        if (!v.is_object()) return *this;
        // Recorded before the lookup, so names holds what the module knows, whether or not the
        // content gives it.
        names.push_back(name);
        auto it = v.find(name);
        if (it == v.end()) return *this;
        ctx.PushPath(std::string(".") + name);
        // LoadField stands left of && on purpose: with ok first, one failed member would stop all
        // later ones from loading.
        ok = LoadField(out.*member, *it, ctx) && ok;
        ctx.PopPath();
        return *this;
    }

    // A number (or curve) with its limit: a value past it is reported and bounded.
    template <class M>
    ModuleReader& Field(const char* name, M S::*member, const FieldLimit& limit) {
        if (!v.is_object()) return *this;
        // The plain overload loads the value and records the name; the limit follows as a second
        // step. An absent key is skipped again below, so a default is not checked against the
        // limit.
        Field(name, member);
        if (v.find(name) == v.end()) return *this;
        ctx.PushPath(std::string(".") + name);
        ApplyLimit(out.*member, limit, ctx);  // bounded and reported: the record still loads
        ctx.PopPath();
        return *this;
    }

    // Must come last in the chain: a key whose Field call has not run yet would be reported as
    // unknown.
    bool Done() {
        // Needed before the loop, because it.key() throws on an iterator over anything but an
        // object.
        if (!v.is_object()) return false;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (std::find(names.begin(), names.end(), it.key()) != names.end()) continue;
            ctx.PushPath("." + it.key());
            ctx.Fail("a known setting of this module");
            ctx.PopPath();
            ok = false;
        }
        return ok;
    }

private:
    S& out;
    const nlohmann::json& v;
    FieldLoadContext& ctx;
    // Names passed to Field so far, compared with the object's keys in Done.
    std::vector<std::string> names;
    // Once false it stays false; a value that was merely bounded does not clear it.
    bool ok = true;
};

}  // namespace

// For example {"duration": 0, "foo": 1} reports the duration as below 0.01 and bounds it, which
// alone would still return true; the unknown key foo is what makes the result false.
bool LoadField(MainModule& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<MainModule>(out, v, ctx)
        .Field("duration", &MainModule::duration, MainModule::DURATION)
        .Field("looping", &MainModule::looping)
        .Field("playOnAwake", &MainModule::playOnAwake)
        .Field("startDelay", &MainModule::startDelay)
        .Field("startLifetime", &MainModule::startLifetime)
        .Field("startSpeed", &MainModule::startSpeed)
        .Field("startSize", &MainModule::startSize)
        .Field("startRotation", &MainModule::startRotation)
        .Field("startColor", &MainModule::startColor)
        .Field("gravityModifier", &MainModule::gravityModifier)
        .Field("simulationSpace", &MainModule::simulationSpace)
        .Field("simulationSpeed", &MainModule::simulationSpeed, MainModule::SIMULATION_SPEED)
        .Field("maxParticles", &MainModule::maxParticles, MainModule::MAX_PARTICLES)
        .Done();
}

// A cycles value of 0 lies inside its limit because it means repeating for the rest of the cycle.
// The lower limit of 0.001 on repeatInterval keeps a loaded interval above zero.
bool LoadField(Burst& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<Burst>(out, v, ctx)
        .Field("time", &Burst::time, Burst::TIME)
        .Field("count", &Burst::count, Burst::COUNT)
        .Field("cycles", &Burst::cycles, Burst::CYCLES)
        .Field("repeatInterval", &Burst::repeatInterval, Burst::REPEAT_INTERVAL)
        .Field("probability", &Burst::probability)
        .Done();
}

// The two rates are curves with limits of their own; the limits of a burst are applied in the
// Burst overload, not here.
bool LoadField(EmissionModule& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<EmissionModule>(out, v, ctx)
        .Field("enabled", &EmissionModule::enabled)
        .Field("rateOverTime", &EmissionModule::rateOverTime, EmissionModule::RATE_OVER_TIME)
        .Field("rateOverDistance", &EmissionModule::rateOverDistance, EmissionModule::RATE_OVER_DISTANCE)
        .Field("bursts", &EmissionModule::bursts)
        .Done();
}

// No member here has a FieldLimit, so numbers are kept as read. shapeType and mesh are read
// independently: choosing Mesh without giving a mesh is not reported here.
bool LoadField(ShapeModule& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<ShapeModule>(out, v, ctx)
        .Field("enabled", &ShapeModule::enabled)
        .Field("shapeType", &ShapeModule::shapeType)
        .Field("radius", &ShapeModule::radius)
        .Field("radiusThickness", &ShapeModule::radiusThickness)
        .Field("angle", &ShapeModule::angle)
        .Field("arc", &ShapeModule::arc)
        .Field("position", &ShapeModule::position)
        .Field("rotation", &ShapeModule::rotation)
        .Field("scale", &ShapeModule::scale)
        .Field("randomDirectionAmount", &ShapeModule::randomDirectionAmount)
        .Field("mesh", &ShapeModule::mesh)
        .Done();
}

// Each axis is a curve of its own, so content may give only y and leave x and z at their defaults.
bool LoadField(VelocityOverLifetimeModule& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<VelocityOverLifetimeModule>(out, v, ctx)
        .Field("enabled", &VelocityOverLifetimeModule::enabled)
        .Field("x", &VelocityOverLifetimeModule::x)
        .Field("y", &VelocityOverLifetimeModule::y)
        .Field("z", &VelocityOverLifetimeModule::z)
        .Field("space", &VelocityOverLifetimeModule::space)
        .Done();
}

bool LoadField(LimitVelocityOverLifetimeModule& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<LimitVelocityOverLifetimeModule>(out, v, ctx)
        .Field("enabled", &LimitVelocityOverLifetimeModule::enabled)
        .Field("limit", &LimitVelocityOverLifetimeModule::limit)
        .Field("dampen", &LimitVelocityOverLifetimeModule::dampen)
        .Done();
}

bool LoadField(ColorOverLifetimeModule& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<ColorOverLifetimeModule>(out, v, ctx)
        .Field("enabled", &ColorOverLifetimeModule::enabled)
        .Field("color", &ColorOverLifetimeModule::color)
        .Done();
}

bool LoadField(SizeOverLifetimeModule& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<SizeOverLifetimeModule>(out, v, ctx)
        .Field("enabled", &SizeOverLifetimeModule::enabled)
        .Field("size", &SizeOverLifetimeModule::size)
        .Done();
}

bool LoadField(RotationOverLifetimeModule& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<RotationOverLifetimeModule>(out, v, ctx)
        .Field("enabled", &RotationOverLifetimeModule::enabled)
        .Field("angularVelocity", &RotationOverLifetimeModule::angularVelocity)
        .Done();
}

// Only frequency is bounded; strength and scrollSpeed may be negative.
bool LoadField(NoiseModule& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<NoiseModule>(out, v, ctx)
        .Field("enabled", &NoiseModule::enabled)
        .Field("strength", &NoiseModule::strength)
        .Field("frequency", &NoiseModule::frequency, NoiseModule::FREQUENCY)
        .Field("scrollSpeed", &NoiseModule::scrollSpeed)
        .Done();
}

// TILES starts at 1 because the renderer divides by the tile counts. CYCLE_COUNT admits 0, which
// the renderer treats as 1.
bool LoadField(TextureSheetAnimationModule& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<TextureSheetAnimationModule>(out, v, ctx)
        .Field("enabled", &TextureSheetAnimationModule::enabled)
        .Field("numTilesX", &TextureSheetAnimationModule::numTilesX, TextureSheetAnimationModule::TILES)
        .Field("numTilesY", &TextureSheetAnimationModule::numTilesY, TextureSheetAnimationModule::TILES)
        .Field("frameOverTime", &TextureSheetAnimationModule::frameOverTime)
        .Field("startFrame", &TextureSheetAnimationModule::startFrame)
        .Field("cycleCount", &TextureSheetAnimationModule::cycleCount, TextureSheetAnimationModule::CYCLE_COUNT)
        .Done();
}

// emitCount applies to each parent particle, so its limit of 1000 multiplies with the number of
// parents.
bool LoadField(SubEmitter& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<SubEmitter>(out, v, ctx)
        .Field("system", &SubEmitter::system)
        .Field("type", &SubEmitter::type)
        .Field("emitCount", &SubEmitter::emitCount, SubEmitter::EMIT_COUNT)
        .Done();
}

bool LoadField(SubEmittersModule& out, const nlohmann::json& v, FieldLoadContext& ctx) {
    return ModuleReader<SubEmittersModule>(out, v, ctx)
        .Field("enabled", &SubEmittersModule::enabled)
        .Field("emitters", &SubEmittersModule::emitters)
        .Done();
}

// Passes the reference of each sub emitter through the map, in place. A new Ref member in
// SubEmitter has to be added here too, or it would keep its old target.
void RemapField(SubEmittersModule& field, const IdRemap& map) {
    for (SubEmitter& e : field.emitters) RemapField(e.system, map);
}

}  // namespace engine
