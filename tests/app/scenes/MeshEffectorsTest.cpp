// The blend shape and the effector deformers: blended vertices and normals against hand-computed values,
// the shared mesh left as it was, a static blend made once, the influence boundary, the glide back, and
// children added after start left alone.
#include <gtest/gtest.h>

#include <memory>

#include "app/scenes/fish/EffectorVal.h"
#include "app/scenes/fish/ObjectScaleEffectorDeformer.h"
#include "app/scenes/fish/ObjectTransformEffectorDeformer.h"
#include "app/scenes/fish/SimpleBlendShape.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "tests/app/runtime/RuntimeFixture.h"

using namespace engine;

namespace {

// Checks a blend shape and two effector deformers against values worked out by hand. The blend
// tests build a pair of small triangles that differ by a lift and a normal, set the weight, and
// let the fixture's Step run the component. Most effector tests instead build a disabled deformer
// and call its Start and FixedUpdate directly, after fixing the time step, because the share of
// the way covered in a step depends on it. They steer the influence through the shared effector
// pointer, which each new deformer replaces.
std::shared_ptr<Mesh> Tri(float lift, const Vector3& normal) {
    auto m = std::make_shared<Mesh>("Tri");
    m->SetVertices({{0, lift, 0}, {1, lift, 0}, {0, 1 + lift, 2}});
    m->SetNormals({normal, normal, normal});
    m->SetTriangles({0, 2, 1});
    return m;
}

class MeshEffectors : public runtimetest::RuntimeFixture {
protected:
    // No step is run here, so a test can still set the weight or the static flag before the first
    // blend. The target is handed over as an object, whose mesh filter holds the goal shape.
    app::SimpleBlendShape* Blended(std::shared_ptr<Mesh> own, std::shared_ptr<Mesh> target) {
        SceneObject* goal = Make("Open");
        goal->AddComponent<MeshFilter>()->SetSharedMesh(std::move(target));
        SceneObject* o = Make("Anemone");
        o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(own));
        auto* b = o->AddComponent<app::SimpleBlendShape>();
        b->targetMeshObject = goal;
        return b;
    }
    const Mesh& MeshOf(Component* c) { return *c->GetSceneObject()->GetComponent<MeshFilter>()->GetMesh(); }

    // An effector at the origin and a deformer at `at` with one child at its origin; the deformer is
    // stepped by hand so every case sees exactly the steps it asks for.
    template <class D>
    D* Deformer(const Vector3& at, SceneObject** child) {
        effector = Make("Effector")->AddComponent<app::EffectorVal>();
        SceneObject* o = Make("Field");
        o->GetTransform().SetPosition(at);
        *child = Make("Pebble", o);
        auto* d = o->AddComponent<D>();
        d->Effector = effector->GetSceneObject();
        // Must come before the Step below, or that frame could advance the deformer and the
        // hand-counted steps would no longer match.
        d->SetEnabled(false);
        Step();  // the effector's own start
        // Start records the children and their present transforms as the kept values, so the child
        // has to exist by now. A test that changes a kept value afterwards must call Start again.
        d->Start();
        return d;
    }

    // Null until Deformer has run, then the effector of the latest call; the scene object owns it.
    app::EffectorVal* effector = nullptr;
};

TEST_F(MeshEffectors, BlendTakesVerticesAndNormalsByWeight) {
    const Vector3 up(0, 1, 0), side(1, 0, 0);
    struct Case {
        float weight;
        float lift;      // of every vertex
        // At weight 0.25 this is 0.75 of up plus 0.25 of side, with a length of about 0.79.
        Vector3 normal;  // not normalised again
    } cases[] = {{0.0f, 0.0f, up}, {0.25f, 0.5f, {0.25f, 0.75f, 0}}, {1.0f, 2.0f, side}};
    for (const Case& c : cases) {
        // A fresh mesh for each weight, so a change to the shared one shows up in the case that
        // made it.
        auto shared = Tri(0, up);
        app::SimpleBlendShape* b = Blended(shared, Tri(2, side));
        b->Weight = c.weight;
        Step();
        const Mesh& m = MeshOf(b);
        EXPECT_TRUE(runtimetest::Near(m.Vertices()[2], {0, 1 + c.lift, 2})) << "weight " << c.weight;
        EXPECT_TRUE(runtimetest::Near(m.Normals()[1], c.normal)) << "weight " << c.weight;
        EXPECT_TRUE(runtimetest::Near(shared->Vertices()[2], {0, 1, 2})) << "the shared mesh was changed";
    }
}

TEST_F(MeshEffectors, AStaticBlendIsMadeOnceAndAMovingOneFollowsTheWeight) {
    app::SimpleBlendShape* still = Blended(Tri(0, {0, 1, 0}), Tri(2, {0, 1, 0}));
    app::SimpleBlendShape* moving = Blended(Tri(0, {0, 1, 0}), Tri(2, {0, 1, 0}));
    still->isStatic = true;
    still->Weight = moving->Weight = 0.5f;
    Step();
    still->Weight = moving->Weight = 1.0f;
    Step();
    // Half of the lift of 2, from the first step; the later weight of 1 is ignored.
    EXPECT_FLOAT_EQ(MeshOf(still).Vertices()[0].y, 1.0f);
    EXPECT_FLOAT_EQ(MeshOf(moving).Vertices()[0].y, 2.0f);
}

TEST_F(MeshEffectors, ATargetOfAnotherVertexCountIsRefusedAndTheMeshKeepsItsShape) {
    auto fewer = std::make_shared<Mesh>("Fewer");
    fewer->SetVertices({{5, 5, 5}});
    app::SimpleBlendShape* b = Blended(Tri(0, {0, 1, 0}), fewer);
    // Full weight, so that any blending towards the point at 5, 5, 5 would show at once.
    b->Weight = 1.0f;
    Step(2);
    EXPECT_TRUE(runtimetest::Near(MeshOf(b).Vertices()[0], {0, 0, 0}));
    EXPECT_TRUE(log.Contains("the target mesh has 1 vertices, this mesh 3"));
}

TEST_F(MeshEffectors, AChildExactlyAtTheDistanceIsInsideUnlessInverted) {
    // Defaults: distance 3, recovery 10; with a 0.02 s step each step goes a fifth of the remaining way.
    Time::SetFixedDeltaTime(0.02f);
    for (bool inverted : {false, true}) {
        SceneObject* child = nullptr;
        auto* d = Deformer<app::ObjectTransformEffectorDeformer>({3, 0, 0}, &child);
        // Inverting swaps inside and outside but leaves the boundary with the inside, so a child
        // at exactly 3 is now outside and stays put.
        effector->Inverted = inverted;
        d->FixedUpdate();
        // Inside: a fifth of the way to kept + (0, 1, 0) × fall-off 1; outside: it stays at its place.
        EXPECT_TRUE(runtimetest::Near(child->GetTransform().Position(), {3, inverted ? 0.0f : 0.2f, 0}))
            << "inverted " << inverted;
    }
}

TEST_F(MeshEffectors, AChildOutsideGlidesBackAFifthOfTheWayEachStep) {
    Time::SetFixedDeltaTime(0.02f);
    SceneObject* child = nullptr;
    auto* d = Deformer<app::ObjectTransformEffectorDeformer>({1, 0, 0}, &child);
    d->TranslateY = 0.0f;
    d->TranslateZ = 2.0f;
    // After 200 steps 0.8 to the power 200 of the way is left, practically nothing, so the child
    // has reached its target.
    for (int i = 0; i < 200; ++i) d->FixedUpdate();
    EXPECT_TRUE(runtimetest::Near(child->GetTransform().Position(), {1, 0, 2}, 1e-3f));
    // The child is now about 11 away, well past the distance of 3, so its goal becomes the kept
    // place at z = 0. The two steps leave 2 × 0.8 = 1.6 and then 1.6 × 0.8 = 1.28.
    effector->GetTransform().SetPosition({-10, 0, 0});
    d->FixedUpdate();
    EXPECT_TRUE(runtimetest::Near(child->GetTransform().Position(), {1, 0, 1.6f}, 1e-3f));
    d->FixedUpdate();
    EXPECT_TRUE(runtimetest::Near(child->GetTransform().Position(), {1, 0, 1.28f}, 1e-3f));
}

TEST_F(MeshEffectors, ScaleTargetsAddOrMultiplyTheKeptScaleByTheFallOff) {
    Time::SetFixedDeltaTime(0.02f);
    for (bool multiply : {false, true}) {
        SceneObject* child = nullptr;
        auto* d = Deformer<app::ObjectScaleEffectorDeformer>({1, 0, 0}, &child);
        child->GetTransform().SetLocalScale({2, 2, 2});
        // Without this second Start the kept scale would still be the one from before the change,
        // and both expected results begin from 2.
        d->Start();  // keep the scale just set
        effector->FallOffCurve = AnimationCurve::Linear(0, 1, 1, 0);  // r / distance = 1/3: c = 2/3
        d->ScaleX = 3.0f;
        d->UseAsMultiplier = multiply;
        for (int i = 0; i < 200; ++i) d->FixedUpdate();
        // Added: 2 + (2/3)(3, 1, 0) = (4, 2.667, 2). Multiplied: 2 × (3, 1, 0) × 2/3 = (4, 1.333, 0).
        const Vector3 want = multiply ? Vector3(4, 4.0f / 3, 0) : Vector3(4, 2 + 2.0f / 3, 2);
        EXPECT_TRUE(runtimetest::Near(child->GetTransform().LocalScale(), want, 1e-3f)) << "multiply " << multiply;
        EXPECT_TRUE(runtimetest::Near(child->GetTransform().Position(), {1, 0, 0})) << "the scaler moved a child";
    }
}

TEST_F(MeshEffectors, ChildrenAddedAfterStartAreLeftAlone) {
    Time::SetFixedDeltaTime(0.02f);
    SceneObject* child = nullptr;
    auto* d = Deformer<app::ObjectTransformEffectorDeformer>({1, 0, 0}, &child);
    // Placed under the same parent and well within the distance, so what keeps it still is that
    // Start ran before it was made.
    SceneObject* late = Make("Late", d->GetSceneObject());
    for (int i = 0; i < 10; ++i) d->FixedUpdate();
    // Ten steps cover 1 - 0.8^10, about 0.89 of the way to y = 1, which shows that the deformer
    // was really working.
    EXPECT_GT(child->GetTransform().Position().y, 0.5f);
    EXPECT_TRUE(runtimetest::Near(late->GetTransform().Position(), {1, 0, 0}));
}

TEST_F(MeshEffectors, ADeformerWithoutAnEffectorWarnsAndLeavesItsChildren) {
    SceneObject* o = Make("Field");
    SceneObject* child = Make("Pebble", o);
    // Left enabled, unlike in Deformer, so the fixture's steps run its start and updates with no
    // effector set.
    o->AddComponent<app::ObjectTransformEffectorDeformer>();
    Step(5);
    EXPECT_TRUE(log.Contains("Please assign an effector to the effector Value, to create an effector go to: "
                             "Mesh Deformer -> createEffector"));
    EXPECT_TRUE(runtimetest::Near(child->GetTransform().Position(), {0, 0, 0}));
}

}  // namespace
