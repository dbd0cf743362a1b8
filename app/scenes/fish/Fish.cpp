/*
 * Runs a fish as a small state machine, stepped through Move once its area has called Initialize.
 * Patrol steers toward a random target and sometimes drops into Stay, which drifts until its timer
 * runs out. Trigger events override both: a player entering forces SwimAway, and the last one
 * leaving restores Patrol.
 */
#include "app/scenes/fish/Fish.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

#include "app/scenes/fish/FishArea.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace app {

PELLAR_COMPONENT(Fish) {}

// The timer is left at 0, so the first Move takes it below zero and picks another target straight
// away.
void Fish::Initialize(FishArea* area) {
    state = FStates::Patrol;
    fishArea = area;
    animator = GetComponent<engine::Animator>();
    target = area->GetRandomPoint();
}

void Fish::Retarget() {
    target = fishArea->GetRandomPoint();
    timer = engine::Random::Range(0.0f, 10.0f);
}

void Fish::SetAnimatorState(int value) {
    if (animator) animator->SetInteger(STATE_PARAMETER, value);
}

// Shifts the unit forward vector toward `v` by at most rate times the frame time, then normalises
// it. Facing +z with `v` = (10, 0, 0), rate 5 and 0.02 s, the shift is 0.1, a turn of about 6
// degrees.
void Fish::TurnTowards(const engine::Vector3& v, float rate) {
    engine::Transform& t = GetTransform();
    const engine::Vector3 forward =
        engine::Mathf::MoveTowards(t.Forward(), v, engine::Time::DeltaTime() * rate);
    if (glm::dot(forward, forward) < 1e-12f) return;  // no direction to face: keep the current one
    t.SetRotation(engine::Quat::LookRotation(glm::normalize(forward)));
}

void Fish::Move() {
    if (!fishArea) return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    timer -= dt;
    switch (state) {
    case FStates::Patrol: {
        SetAnimatorState(1);
        // Sized for a school's look-ahead: a hit list this long is never filled in a wallpaper.
        std::array<engine::RaycastHit, 16> hits;
        const int n = engine::Physics::RaycastNonAlloc(engine::Ray{t.Position(), t.Forward()}, hits,
                                                       fishArea->raycastDistance);
        const engine::Collider* own = GetComponent<engine::Collider>();
        // The ray may hit the fish's own collider, which must not count as an obstacle.
        for (int i = 0; i < n; ++i)
            if (hits[static_cast<std::size_t>(i)].collider != own) Retarget();
        t.SetPosition(t.Position() + t.Forward() * dt * fishArea->speed);
        TurnTowards(target - t.Position(), fishArea->rotationSpeed);
        // Arrival means within three frames' travel, 0.6 units at speed 10 and 0.02 s, so a fish
        // need not land exactly on the point. The timer gives up on targets not reached in time.
        if (glm::distance(t.Position(), target) < fishArea->speed * dt * 3.0f || timer < 0.0f) {
            Retarget();
            // About one retarget in ten leads to idling, and the timer Retarget just drew becomes
            // the length of the rest.
            if (engine::Random::Range(0.0f, 1.0f) > 0.9f) state = FStates::Stay;
        }
        break;
    }
    case FStates::Stay:
        t.SetPosition(t.Position() + t.Forward() * dt * fishArea->speed / 20.0f);
        SetAnimatorState(0);
        // The timer is still negative on leaving, so the next patrol frame chooses a new target.
        if (timer < 0.0f && engine::Random::Range(0.0f, 1.0f) < 0.9f) state = FStates::Patrol;
        break;
    case FStates::SwimAway: {
        engine::Vector3 away(0.0f);
        for (const engine::Transform* p : playersAround) {
            const engine::Vector3 d = p->Position() - t.Position();
            // Players count equally whatever their distance; one at the fish's exact position has
            // no direction and is skipped.
            if (glm::dot(d, d) > 1e-12f) away += glm::normalize(d);
        }
        if (glm::dot(away, away) > 1e-12f) away = glm::normalize(away);
        // If players on opposite sides cancel out, the vector is zero and the fish keeps its
        // heading.
        TurnTowards(-away, fishArea->rotationSpeed * 10.0f);
        t.SetPosition(t.Position() + t.Forward() * dt * fishArea->speed);
        break;
    }
    }
}

void Fish::AddPlayer(engine::Transform* p) { playersAround.push_back(p); }

// Drops one entry per call, so a player whose two colliders both entered stays listed until both
// have left.
void Fish::RemovePlayer(engine::Transform* p) {
    const auto it = std::find(playersAround.begin(), playersAround.end(), p);
    if (it != playersAround.end()) playersAround.erase(it);
}

void Fish::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->GetSceneObject()->CompareTag(PLAYER_TAG)) return;
    AddPlayer(&other->GetTransform());
    state = FStates::SwimAway;
    // The SwimAway branch of Move does not set the animator, so a fish startled while idling gets
    // its swimming state here.
    SetAnimatorState(1);
}

void Fish::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->GetSceneObject()->CompareTag(PLAYER_TAG)) return;
    RemovePlayer(&other->GetTransform());
    if (playersAround.empty()) {
        state = FStates::Patrol;
        if (fishArea) target = fishArea->GetRandomPoint();
    }
}

}  // namespace app
