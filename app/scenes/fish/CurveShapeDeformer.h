#pragma once
#include <vector>
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine { class Mesh; }

namespace app {

enum class Axis { X = 0, Y = 1, Z = 2 };

// Bends the object's own copy of its mesh along one axis by a curve of each vertex's height (y,
// normalised over the mesh's height range, which always includes 0). Multiplier is an animated
// property, so a clip can sway what it bends.
class CurveShapeDeformer : public engine::Behaviour, public engine::AnimationTarget {
public:
    Axis DeformAxis = Axis::Y;
    engine::AnimationCurve Refinecurve;
    float Multiplier = 1.0f;
    bool RecalculateNormals = false;
    bool isStatic = false;

    void Start() override;
    void FixedUpdate() override;
    void Deform();

    int AnimatedPropertyIndex(std::string_view property) const override;
    float GetAnimatedProperty(int index) const override;
    void SetAnimatedProperty(int index, float value) override;

    const std::vector<engine::Vector3>& DisplacedVertices() const { return displacedVertices; }
    float SmallestY() const { return smallestY; }
    float LargestY() const { return largestY; }

private:
    engine::Mesh* deformingMesh = nullptr;
    std::vector<engine::Vector3> originalVertices;
    std::vector<engine::Vector3> displacedVertices;
    float smallestY = 0.0f;
    float largestY = 0.0f;
};

}  // namespace app
