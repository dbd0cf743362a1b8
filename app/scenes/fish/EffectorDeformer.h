#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine { class SceneObject; }

namespace app {

class EffectorVal;

// What the two effector deformers share: the children taken at start with their world positions, the
// effector's settings copied at every physics step, and the distance test that pulls each child toward
// its target inside the influence and back toward its kept value outside it.
class EffectorDeformer : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> Effector;

    void Start() override;
    void FixedUpdate() override;

    int ChildCount() const { return static_cast<int>(children.size()); }

protected:
    // Keeps what the deformer needs of child i beyond its world position.
    virtual void Keep(std::size_t i, engine::SceneObject& child) = 0;
    // Child i's target for the fall-off value c.
    virtual engine::Vector3 TargetOf(std::size_t i, float c) const = 0;
    // Moves child i a fraction f of the way toward its target (inside) or its kept value (outside).
    virtual void Approach(std::size_t i, engine::SceneObject& child, bool inside, float f) = 0;

    std::vector<engine::Vector3> keptPositions;  // world positions at start
    std::vector<engine::Vector3> targets;

private:
    std::vector<engine::Ref<engine::SceneObject>> children;
    EffectorVal* effectorVal = nullptr;
    bool inverted = false;
    engine::AnimationCurve fallOffCurve;
    float effectorDistance = 0.0f;
    float effectorRecoverySpeed = 0.0f;
};

}  // namespace app
