/*
 * Drives a set of children toward or away from targets according to their distance from an
 * effector. Start records the children and calls Keep for each; every physics step then copies the
 * effector's settings, fills all targets through TargetOf and lets Approach move each surviving
 * child. Derived classes decide what is actually changed.
 */
#include "app/scenes/fish/EffectorDeformer.h"

#include <algorithm>

#include "app/scenes/fish/EffectorVal.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void EffectorDeformer::Start() {
    if (engine::SceneObject* e = Effector.Get()) {
        effectorVal = e->GetComponent<EffectorVal>();
    } else {
        engine::Log::Warning(
            "Please assign an effector to the effector Value, to create an effector go to: Mesh Deformer -> "
            "createEffector",
            GetSceneObject());
    }
    // Only the children there now are deformed; later ones are left alone.
    const engine::Transform& self = GetTransform();
    children.clear();
    keptPositions.clear();
    for (int i = 0; i < self.ChildCount(); ++i) {
        engine::Transform* child = self.GetChild(i);
        children.emplace_back(child->GetSceneObject());
        keptPositions.push_back(child->Position());
        // Indices arrive in ascending order from 0, one per child, so a derived class can grow its
        // own list alongside.
        Keep(children.size() - 1, *child->GetSceneObject());
    }
    targets.assign(children.size(), engine::Vector3(0.0f));
}

void EffectorDeformer::FixedUpdate() {
    engine::SceneObject* effector = Effector.Get();
    // Without an effector nothing moves: children keep their present state and do not ease back.
    if (!effector) return;
    // An effector set after start is taken when it first appears.
    if (!effectorVal || effectorVal->GetSceneObject() != effector) effectorVal = effector->GetComponent<EffectorVal>();
    if (!effectorVal) return;
    inverted = effectorVal->Inverted;
    fallOffCurve = effectorVal->FallOffCurve;  // same keys each step: the copy reuses its storage
    effectorDistance = effectorVal->EffectorDistance;
    effectorRecoverySpeed = effectorVal->EffectorRecoverySpeed;

    const engine::Vector3 at = effector->GetTransform().Position();
    // A speed of 10 with a 0.02 s step gives 0.2 of the remaining way; the cap at 1 keeps large
    // speeds from overshooting.
    const float f = std::clamp(effectorRecoverySpeed * engine::Time::FixedDeltaTime(), 0.0f, 1.0f);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Distance is taken from the start position, so a child that gets moved does not alter its
        // own influence. At distance 1.5 with a reach of 3, the curve is sampled at 0.5.
        const float r = glm::distance(keptPositions[i], at);
        targets[i] = TargetOf(i, fallOffCurve.Evaluate(r / effectorDistance));
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::SceneObject* child = children[i].Get();
        if (!child) continue;
        const float r = glm::distance(keptPositions[i], at);
        const bool inside = inverted ? r > effectorDistance : r <= effectorDistance;
        Approach(i, *child, inside, f);
    }
}

}  // namespace app
