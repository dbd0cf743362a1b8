#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class SceneObject;
}

namespace app {

// What Fly, Land, FreeFly and Eat share: a spot in a scene that a tap sets an animated character going
// to (the tap trigger, until the spot is done), and that, once the character comes within half a
// unit, fires the arrival trigger and is done.
class CharacterTrigger : public engine::Behaviour {
public:
    static constexpr float ARRIVAL_DISTANCE = 0.5f;

    engine::Ref<engine::SceneObject> character;

    void Start() override;
    void Update() override;

    bool Done() const { return done; }

protected:
    CharacterTrigger(const char* type, const char* tapTrigger, const char* arrivalTrigger)
        : typeName(type), tapTriggerName(tapTrigger), arrivalTriggerName(arrivalTrigger) {}

private:
    const char* typeName;
    const char* tapTriggerName;
    const char* arrivalTriggerName;
    engine::Animator* animator = nullptr;
    bool done = false;
};

}  // namespace app
