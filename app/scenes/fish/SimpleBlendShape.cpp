/*
 * Reshapes a mesh between two stored shapes. Start checks both meshes and copies them, and Blend
 * then writes the mix for the current Weight into the object's mesh. If Start gives up,
 * deformingMesh stays null and every later Blend does nothing.
 */
#include "app/scenes/fish/SimpleBlendShape.h"

#include <fmt/format.h>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace app {

PELLAR_COMPONENT(SimpleBlendShape) {
    t.Field("targetMeshObject", &SimpleBlendShape::targetMeshObject);
    t.Field("Weight", &SimpleBlendShape::Weight);
    t.Field("isStatic", &SimpleBlendShape::isStatic);
}

void SimpleBlendShape::Start() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    engine::SceneObject* target = targetMeshObject.Get();
    engine::MeshFilter* targetFilter = target ? target->GetComponent<engine::MeshFilter>() : nullptr;
    engine::Mesh* own = filter ? filter->GetMesh() : nullptr;
    if (!own || !targetFilter || !targetFilter->SharedMesh()) {
        engine::Log::Warning(fmt::format("SimpleBlendShape on {} needs a mesh and a target object with a mesh",
                                         GetSceneObject()->name),
                             GetSceneObject());
        return;
    }
    // A target of another vertex count cannot be blended vertex by vertex: the mesh keeps its shape.
    if (targetFilter->SharedMesh()->VertexCount() != own->VertexCount()) {
        engine::Log::Warning(fmt::format("SimpleBlendShape on {}: the target mesh has {} vertices, this mesh {}",
                                         GetSceneObject()->name, targetFilter->SharedMesh()->VertexCount(),
                                         own->VertexCount()),
                             GetSceneObject());
        return;
    }
    deformingMesh = own;
    // Each blend starts from this untouched copy, not from the last result, so repeated frames do
    // not add up and a Weight can be undone.
    initialMesh = *own;
    targetMesh = *targetFilter->SharedMesh();
    // A static shape takes the Weight it has now; later changes show only when Blend is called or
    // isStatic is cleared.
    if (isStatic) Blend();
}

void SimpleBlendShape::Update() {
    if (!isStatic) Blend();
}

void SimpleBlendShape::Blend() {
    if (deformingMesh) deformingMesh->SetBlend(initialMesh, targetMesh, Weight);
}

// Weight is the one animated property, at index 0, which is why the getter and setter below ignore
// their index.
int SimpleBlendShape::AnimatedPropertyIndex(std::string_view property) const {
    return property == "Weight" ? 0 : -1;
}

float SimpleBlendShape::GetAnimatedProperty(int) const { return Weight; }

void SimpleBlendShape::SetAnimatedProperty(int, float value) { Weight = value; }

}  // namespace app
