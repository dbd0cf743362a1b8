#include "app/scenes/fish/EffectorVal.h"

#include "engine/core/ComponentTypeBuilder.h"

namespace app {

PELLAR_COMPONENT(EffectorVal) {
    t.Field("EffectorDistance", &EffectorVal::EffectorDistance);
    t.Field("EffectorRecoverySpeed", &EffectorVal::EffectorRecoverySpeed);
    t.Field("Inverted", &EffectorVal::Inverted);
    t.Field("FallOffCurve", &EffectorVal::FallOffCurve);
}

void EffectorVal::Start() {
    // Without a curve the influence is full strength everywhere inside the distance.
    if (FallOffCurve.Length() == 0) FallOffCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace app
