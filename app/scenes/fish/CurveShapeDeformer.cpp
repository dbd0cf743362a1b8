/*
 * Offsets each vertex along one axis by a curve sampled at the vertex's relative height. Start
 * stores the undeformed vertices and their height range, and Deform rebuilds the mesh from them,
 * so repeated bends do not add up.
 */
#include "app/scenes/fish/CurveShapeDeformer.h"

#include <algorithm>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace app {

PELLAR_COMPONENT(CurveShapeDeformer) {
    // It indexes a vector's three components.
    t.Field("DeformAxis", &CurveShapeDeformer::DeformAxis, {0, 2, "0 x, 1 y, 2 z"});
    t.Field("Refinecurve", &CurveShapeDeformer::Refinecurve);
    t.Field("Multiplier", &CurveShapeDeformer::Multiplier);
    t.Field("RecalculateNormals", &CurveShapeDeformer::RecalculateNormals);
    t.Field("isStatic", &CurveShapeDeformer::isStatic);
}

void CurveShapeDeformer::Start() {
    // An empty curve is replaced by a ramp from 0 to 0.5: the bottom stays put and the top moves
    // by half of Multiplier.
    if (Refinecurve.Length() == 0) Refinecurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    deformingMesh = filter ? filter->GetMesh() : nullptr;
    if (!deformingMesh) {
        engine::Log::Warning("CurveShapeDeformer on " + GetSceneObject()->name + " has no mesh to bend",
                             GetSceneObject());
        return;
    }
    originalVertices = deformingMesh->Vertices();
    displacedVertices = originalVertices;
    // Both limits start at 0, so a mesh spanning heights 2 to 6 is measured over 0 to 6 and its
    // lowest vertex samples the curve at 0.33, not 0.
    for (const engine::Vector3& v : originalVertices) {
        smallestY = std::min(smallestY, v.y);
        largestY = std::max(largestY, v.y);
    }
    // Static objects get their only automatic bend here, since FixedUpdate skips them.
    Deform();
}

void CurveShapeDeformer::FixedUpdate() {
    if (!isStatic) Deform();
}

void CurveShapeDeformer::Deform() {
    // A flat mesh (every vertex at height 0) has no height to bend by: it stays as it is.
    if (!deformingMesh || largestY <= smallestY) return;
    const float range = largestY - smallestY;
    const int axis = static_cast<int>(DeformAxis);
    for (std::size_t i = 0; i < originalVertices.size(); ++i) {
        engine::Vector3 v = originalVertices[i];
        // With heights from -1 to 3, a vertex at 1 samples the curve at 0.5; the default ramp
        // gives 0.25, times Multiplier.
        v[axis] += Refinecurve.Evaluate((v.y - smallestY) / range) * Multiplier;
        displacedVertices[i] = v;
    }
    deformingMesh->SetVertices(displacedVertices);
    if (RecalculateNormals) deformingMesh->RecalculateNormals();
}

// Index 0 is the only one handed out, which is why the getter and setter below ignore theirs.
int CurveShapeDeformer::AnimatedPropertyIndex(std::string_view property) const {
    return property == "Multiplier" ? 0 : -1;
}

float CurveShapeDeformer::GetAnimatedProperty(int) const { return Multiplier; }

void CurveShapeDeformer::SetAnimatedProperty(int, float value) { Multiplier = value; }

}  // namespace app
