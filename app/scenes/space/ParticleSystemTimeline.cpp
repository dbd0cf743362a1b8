/*
 * Poses a particle system at a given time instead of letting it play. Start pauses and seeds it;
 * afterwards the animation interface changes particleTime, and the next Update notices and
 * simulates again.
 */
#include "app/scenes/space/ParticleSystemTimeline.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"

namespace app {

void ParticleSystemTimeline::Start() {
    engine::ParticleSystem* system = target.Get();
    if (!system) {
        engine::Log::Warning("ParticleSystemTimeline: no target particle system", GetSceneObject());
        return;
    }
    system->Pause(true);
    system->SetRandomSeed(SEED);
    // StartTime replaces whatever particleTime held before, and setting both values alike keeps
    // the first Update from simulating a second time.
    particleTime = StartTime;
    currentTimeValue = StartTime;
    system->Simulate(particleTime, true, true);
}

void ParticleSystemTimeline::Update() {
    engine::ParticleSystem* system = target.Get();
    if (!system || particleTime == currentTimeValue) return;
    currentTimeValue = particleTime;
    // Passes the whole time, not the difference, so a smaller particleTime scrubs backwards by the
    // same call.
    system->Simulate(particleTime, true, true);
}

int ParticleSystemTimeline::AnimatedPropertyIndex(std::string_view property) const {
    return property == "particleTime" ? 0 : -1;
}

float ParticleSystemTimeline::GetAnimatedProperty(int index) const { return index == 0 ? particleTime : 0.0f; }

void ParticleSystemTimeline::SetAnimatedProperty(int index, float value) {
    if (index == 0) particleTime = value;
}

PELLAR_COMPONENT(ParticleSystemTimeline) {
    t.Field("target", &ParticleSystemTimeline::target);
    t.Field("StartTime", &ParticleSystemTimeline::StartTime);
    t.Field("particleTime", &ParticleSystemTimeline::particleTime);
}

}  // namespace app
