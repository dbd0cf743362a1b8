// A school of fish: start-up re-targeting, idling, fleeing "Player" objects, and the swimming box.
#include <gtest/gtest.h>

#include "app/scenes/fish/Fish.h"
#include "app/scenes/fish/FishArea.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/app/runtime/RuntimeFixture.h"

using namespace engine;
using app::FStates;

namespace {

class FishSchool : public runtimetest::RuntimeFixture {
protected:
    FishSchool() { Random::InitState(3); }
    // An area with its box centred at `center` (local), holding `n` fish with trigger spheres.
    app::FishArea* Area(const Vector3& position, const Vector3& center, const Vector3& size, int n) {
        SceneObject* o = Make("Water");
        o->GetTransform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetCenter(center);
        box->SetSize(size);
        box->SetIsTrigger(true);
        auto* area = o->AddComponent<app::FishArea>();
        area->speed = 1.0f;
        area->raycastDistance = 0.1f;
        for (int i = 0; i < n; ++i) {
            SceneObject* f = Make("Fish", o);
            f->GetTransform().SetPosition(position + center);
            auto* s = f->AddComponent<SphereCollider>();
            s->SetIsTrigger(true);
            fish.push_back(f->AddComponent<app::Fish>());
        }
        return area;
    }
    SceneObject* Player(const Vector3& at, const char* tag = "Player") {
        SceneObject* p = Make("Hand");
        p->tag = tag;
        p->GetTransform().SetPosition(at);
        p->AddComponent<SphereCollider>()->SetIsTrigger(true);
        return p;
    }
    std::vector<app::Fish*> fish;
};

TEST_F(FishSchool, ANewFishRetargetsAtItsFirstStep) {
    app::FishArea* area = Area({0, 0, 0}, {0, 0, 0}, {4, 4, 4}, 1);
    Step();  // start: the fish is initialised with a timer of 0
    ASSERT_EQ(area->Fishes().size(), 1u);
    // The first step ran the timer below zero, so a fresh target and a timer of up to 10 s were drawn.
    EXPECT_GT(fish[0]->Timer(), 0.0f - runtimetest::kFrame);
    EXPECT_LE(fish[0]->Timer(), 10.0f);
}

TEST_F(FishSchool, RandomPointsStayInsideAnOffCentreBox) {
    app::FishArea* area = Area({10, 0, 0}, {0, 5, 0}, {2, 2, 2}, 0);
    Step();
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = area->GetRandomPoint();
        EXPECT_GE(p.x, 9.0f); EXPECT_LE(p.x, 11.0f);
        EXPECT_GE(p.y, 4.0f); EXPECT_LE(p.y, 6.0f);
        EXPECT_GE(p.z, -1.0f); EXPECT_LE(p.z, 1.0f);
    }
}

TEST_F(FishSchool, FishSwimTowardsTheirTargetsAndStayInTheWater) {
    Area({0, 0, 5}, {0, 0, 0}, {6, 6, 6}, 6);
    Step(60 * 20);
    for (app::Fish* f : fish) {
        const Vector3 p = f->GetTransform().Position();
        // A turning fish overshoots its box a little, never far.
        EXPECT_LT(glm::length(p - Vector3(0, 0, 5)), 7.0f);
    }
}

TEST_F(FishSchool, PlayersInTheTriggerMakeTheFishFleeUntilTheLastLeaves) {
    Area({0, 0, 0}, {0, 0, 0}, {40, 40, 40}, 1);
    Step();
    const Vector3 at = fish[0]->GetTransform().Position();
    SceneObject* a = Player(at + Vector3(0.2f, 0, 0));
    SceneObject* b = Player(at + Vector3(-0.2f, 0, 0));
    Step(2);
    EXPECT_EQ(fish[0]->State(), FStates::SwimAway);
    EXPECT_EQ(fish[0]->PlayersAround(), 2);
    a->GetTransform().SetPosition({100, 100, 100});
    Step(2);
    EXPECT_EQ(fish[0]->State(), FStates::SwimAway);
    EXPECT_EQ(fish[0]->PlayersAround(), 1);
    b->GetTransform().SetPosition({-100, 100, 100});
    Step(2);
    EXPECT_EQ(fish[0]->State(), FStates::Patrol);
    EXPECT_EQ(fish[0]->PlayersAround(), 0);
}

TEST_F(FishSchool, AnUntaggedColliderChangesNothing) {
    Area({0, 0, 0}, {0, 0, 0}, {40, 40, 40}, 1);
    Step();
    Player(fish[0]->GetTransform().Position(), "Untagged");
    Step(2);
    EXPECT_NE(fish[0]->State(), FStates::SwimAway);
    EXPECT_EQ(fish[0]->PlayersAround(), 0);
}

TEST_F(FishSchool, AFleeingFishTurnsAwayFromThePlayer) {
    app::FishArea* area = Area({0, 0, 0}, {0, 0, 0}, {40, 40, 40}, 1);
    area->speed = 0.0f;  // turn in place, so the player stays inside the trigger
    Step();
    const Vector3 at = fish[0]->GetTransform().Position();
    Player(at + Vector3(0.3f, 0, 0));
    Step(120);
    EXPECT_EQ(fish[0]->State(), FStates::SwimAway);
    EXPECT_TRUE(runtimetest::Near(fish[0]->GetTransform().Forward(), {-1, 0, 0}, 0.05f));
}

TEST_F(FishSchool, AnObstacleAheadRetargetsTheFishButItsOwnColliderDoesNot) {
    app::FishArea* area = Area({0, 0, 0}, {0, 0, 0}, {20, 20, 20}, 1);
    area->raycastDistance = 1.0f;
    Step(2);  // started, first target drawn
    ASSERT_EQ(fish[0]->State(), FStates::Patrol);
    ASSERT_GT(fish[0]->Timer(), 0.5f);
    const Vector3 target = fish[0]->Target();
    Step();  // its own sphere lies on its ray: nothing changes
    EXPECT_TRUE(runtimetest::Near(fish[0]->Target(), target));
    const Transform& t = fish[0]->GetTransform();
    SceneObject* rock = Make("Rock");
    rock->GetTransform().SetPosition(t.Position() + t.Forward() * 0.6f);
    rock->AddComponent<SphereCollider>()->SetRadius(0.2f);
    Step();
    EXPECT_FALSE(runtimetest::Near(fish[0]->Target(), target)) << "the rock ahead did not turn the fish";
}

}  // namespace
