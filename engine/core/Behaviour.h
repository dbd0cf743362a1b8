#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// A component that can be enabled and disabled and that owns stepped routines.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled) {}
    ~Behaviour() override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsEnabledSelf() const override { return enabled; }

    // Runs the routine at once up to its first wait. Routines of an inactive object do not start.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    bool enabled = true;
};

}  // namespace engine
