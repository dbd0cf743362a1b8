// The curve bender on an object's own mesh copy: the default curve, the height range from 0, a flat
// mesh, and the shared mesh left as it was.
#include <gtest/gtest.h>

#include <memory>

#include "app/scenes/fish/CurveShapeDeformer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "tests/app/runtime/RuntimeFixture.h"

using namespace engine;

namespace {

std::shared_ptr<Mesh> Column(float y0, float y1) {
    auto m = std::make_shared<Mesh>("Column");
    m->SetVertices({{0, y0, 0}, {1, y0, 0}, {0, y1, 0}, {1, (y0 + y1) / 2, 0}});
    m->SetTriangles({0, 2, 1, 1, 2, 3});
    return m;
}

class MeshDeformers : public runtimetest::RuntimeFixture {
protected:
    app::CurveShapeDeformer* Bent(std::shared_ptr<Mesh> mesh) {
        SceneObject* o = Make("Kelp");
        o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        return o->AddComponent<app::CurveShapeDeformer>();
    }
};

TEST_F(MeshDeformers, TheDefaultCurveRaisesTheTopByHalfAndTheBottomNotAtAll) {
    auto shared = Column(-1, 1);
    app::CurveShapeDeformer* d = Bent(shared);
    Step();
    const auto& v = d->GetSceneObject()->GetComponent<MeshFilter>()->GetMesh()->Vertices();
    EXPECT_TRUE(runtimetest::Near(v[0], {0, -1, 0}));
    EXPECT_TRUE(runtimetest::Near(v[2], {0, 1.5f, 0}));
    EXPECT_TRUE(runtimetest::Near(v[3], {1, 0.25f, 0}));
    // Others drawing the shared mesh keep it unbent.
    EXPECT_TRUE(runtimetest::Near(shared->Vertices()[2], {0, 1, 0}));
}

TEST_F(MeshDeformers, HeightIsMeasuredFromZeroAndTheAxisAndMultiplierApply) {
    app::CurveShapeDeformer* d = Bent(Column(1, 2));
    d->DeformAxis = app::Axis::X;
    d->Multiplier = 2.0f;
    Step();
    EXPECT_FLOAT_EQ(d->SmallestY(), 0.0f);
    EXPECT_FLOAT_EQ(d->LargestY(), 2.0f);
    const auto& v = d->DisplacedVertices();
    // h = y / 2: the bottom row at h = 0.5 moves 0.25 × 2, the top at h = 1 moves 0.5 × 2, along x.
    EXPECT_TRUE(runtimetest::Near(v[0], {0.5f, 1, 0}));
    EXPECT_TRUE(runtimetest::Near(v[2], {1.0f, 2, 0}));
}

TEST_F(MeshDeformers, AChangedMultiplierIsPickedUpAtTheNextStepUnlessStatic) {
    app::CurveShapeDeformer* moving = Bent(Column(0, 1));
    app::CurveShapeDeformer* still = Bent(Column(0, 1));
    still->isStatic = true;
    Step();
    moving->Multiplier = still->Multiplier = -2.0f;
    Step(3);
    EXPECT_TRUE(runtimetest::Near(moving->DisplacedVertices()[2], {0, 0, 0}));
    EXPECT_TRUE(runtimetest::Near(still->DisplacedVertices()[2], {0, 1.5f, 0}));
}

TEST_F(MeshDeformers, AFlatMeshIsLeftUnchanged) {
    auto flat = std::make_shared<Mesh>("Flat");
    flat->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    app::CurveShapeDeformer* d = Bent(flat);
    Step(2);
    const auto& v = d->GetSceneObject()->GetComponent<MeshFilter>()->GetMesh()->Vertices();
    EXPECT_TRUE(runtimetest::Near(v[2], {0, 0, 1}));
}

}  // namespace
