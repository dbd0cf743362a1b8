/*
 * Moves children by a kept position plus a scaled offset. TargetOf works out where child i belongs
 * under strength c: with TranslateY at 1 and c at 0.5, half a unit above its kept place.
 */
#include "app/scenes/fish/ObjectTransformEffectorDeformer.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace app {

PELLAR_COMPONENT(ObjectTransformEffectorDeformer) {
    t.Field<engine::Ref<engine::SceneObject>>("Effector", &ObjectTransformEffectorDeformer::Effector);
    t.Field("TranslateX", &ObjectTransformEffectorDeformer::TranslateX);
    t.Field("TranslateY", &ObjectTransformEffectorDeformer::TranslateY);
    t.Field("TranslateZ", &ObjectTransformEffectorDeformer::TranslateZ);
}

engine::Vector3 ObjectTransformEffectorDeformer::TargetOf(std::size_t i, float c) const {
    return keptPositions[i] + c * engine::Vector3(TranslateX, TranslateY, TranslateZ);
}

// Covers the share f of the gap that is left, so steps shrink near the goal: f = 0.1 leaves 0.9,
// then 0.81 of it.
void ObjectTransformEffectorDeformer::Approach(std::size_t i, engine::SceneObject& child, bool inside, float f) {
    engine::Transform& t = child.GetTransform();
    const engine::Vector3 p = t.Position();
    t.SetPosition(p + ((inside ? targets[i] : keptPositions[i]) - p) * f);
}

}  // namespace app
