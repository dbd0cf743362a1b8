/*
 * Scales children under an effector's influence and returns them to their starting scale outside
 * it, supplying the three steps EffectorDeformer calls.
 */
#include "app/scenes/fish/ObjectScaleEffectorDeformer.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace app {

PELLAR_COMPONENT(ObjectScaleEffectorDeformer) {
    t.Field<engine::Ref<engine::SceneObject>>("Effector", &ObjectScaleEffectorDeformer::Effector);
    t.Field("ScaleX", &ObjectScaleEffectorDeformer::ScaleX);
    t.Field("ScaleY", &ObjectScaleEffectorDeformer::ScaleY);
    t.Field("ScaleZ", &ObjectScaleEffectorDeformer::ScaleZ);
    t.Field("UseAsMultiplier", &ObjectScaleEffectorDeformer::UseAsMultiplier);
}

void ObjectScaleEffectorDeformer::Keep(std::size_t i, engine::SceneObject& child) {
    // Relies on Keep being called with rising indices; a lower one would cut off later entries.
    keptScales.resize(i + 1);
    keptScales[i] = child.GetTransform().LocalScale();
}

engine::Vector3 ObjectScaleEffectorDeformer::TargetOf(std::size_t i, float c) const {
    const engine::Vector3 s(ScaleX, ScaleY, ScaleZ);
    // For a kept scale of 2, a setting of 3 and c = 0.5, multiplying gives 3 and adding gives 3.5.
    // At c = 0 the first shrinks to nothing, the second keeps the original.
    return UseAsMultiplier ? keptScales[i] * s * c : keptScales[i] + c * s;
}

void ObjectScaleEffectorDeformer::Approach(std::size_t i, engine::SceneObject& child, bool inside, float f) {
    engine::Transform& t = child.GetTransform();
    const engine::Vector3 s = t.LocalScale();
    t.SetLocalScale(s + ((inside ? targets[i] : keptScales[i]) - s) * f);
}

}  // namespace app
