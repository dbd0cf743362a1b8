#pragma once
#include "engine/anim/AnimationTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine { class SceneObject; }

namespace app {

// Blends the object's own copy of its mesh toward the mesh of targetMeshObject (same vertex count and
// order) by Weight, every frame unless isStatic. Weight is an animated property, so a clip can open and
// close a shape.
class SimpleBlendShape : public engine::Behaviour, public engine::AnimationTarget {
public:
    engine::Ref<engine::SceneObject> targetMeshObject;
    float Weight = 0.0f;
    bool isStatic = false;

    void Start() override;
    void Update() override;
    void Blend();

    int AnimatedPropertyIndex(std::string_view property) const override;
    float GetAnimatedProperty(int index) const override;
    void SetAnimatedProperty(int index, float value) override;

private:
    engine::Mesh* deformingMesh = nullptr;  // the object's own copy
    engine::Mesh initialMesh;               // its shape before any blend
    engine::Mesh targetMesh;
};

}  // namespace app
