#pragma once
#include "app/scenes/fish/EffectorDeformer.h"

namespace app {

// Moves its children by (TranslateX, TranslateY, TranslateZ), scaled by the effector's fall-off, while
// the effector is near their places, and lets them glide back when it leaves.
class ObjectTransformEffectorDeformer : public EffectorDeformer {
public:
    float TranslateX = 0.0f;
    float TranslateY = 1.0f;
    float TranslateZ = 0.0f;

protected:
    void Keep(std::size_t, engine::SceneObject&) override {}
    engine::Vector3 TargetOf(std::size_t i, float c) const override;
    void Approach(std::size_t i, engine::SceneObject& child, bool inside, float f) override;
};

}  // namespace app
