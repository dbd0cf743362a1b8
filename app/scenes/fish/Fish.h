#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine { class Animator; class Transform; }

namespace app {

class FishArea;

enum class FStates { Patrol = 0, Stay = 1, SwimAway = 2 };

// One fish of a school: wanders between random points of its area, idles now and then, turns away
// from what lies ahead and flees from "Player" objects inside its trigger volume. Stepped by its area.
class Fish : public engine::Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* STATE_PARAMETER = "State";

    void Initialize(FishArea* area);
    void Move();
    void AddPlayer(engine::Transform* t);
    void RemovePlayer(engine::Transform* t);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    FStates State() const { return state; }
    float Timer() const { return timer; }
    const engine::Vector3& Target() const { return target; }
    int PlayersAround() const { return static_cast<int>(playersAround.size()); }

private:
    void Retarget();
    void TurnTowards(const engine::Vector3& v, float rate);
    void SetAnimatorState(int value);

    FStates state = FStates::Patrol;
    float timer = 0.0f;
    engine::Vector3 target{0.0f};
    std::vector<engine::Transform*> playersAround;
    FishArea* fishArea = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace app
