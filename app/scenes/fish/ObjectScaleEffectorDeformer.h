#pragma once
#include <vector>

#include "app/scenes/fish/EffectorDeformer.h"

namespace app {

// Grows its children by (ScaleX, ScaleY, ScaleZ), scaled by the effector's fall-off (added to their
// scale, or multiplying it with UseAsMultiplier), while the effector is near their places, and lets
// them shrink back when it leaves.
class ObjectScaleEffectorDeformer : public EffectorDeformer {
public:
    float ScaleX = 0.0f;
    float ScaleY = 1.0f;
    float ScaleZ = 0.0f;
    bool UseAsMultiplier = false;

protected:
    void Keep(std::size_t i, engine::SceneObject& child) override;
    engine::Vector3 TargetOf(std::size_t i, float c) const override;
    void Approach(std::size_t i, engine::SceneObject& child, bool inside, float f) override;

private:
    std::vector<engine::Vector3> keptScales;  // local scales at start
};

}  // namespace app
