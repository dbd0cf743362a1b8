/*
 * Passes destinations to the navigation agent on the same object; the text form parses its message
 * and then takes the same path as the direct call.
 */
#include "app/scenes/characters/PlayerMotor.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"

namespace app {

void PlayerMotor::Start() {
    agent = GetComponent<engine::NavMeshAgent>();
    if (!agent) engine::Log::Warning("PlayerMotor: the object has no navigation agent", GetSceneObject());
}

void PlayerMotor::MoveToPoint(const engine::Vector3& point) {
    // Looks again in case the call comes before Start has run.
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (agent) agent->SetDestination(point);
}

void PlayerMotor::MoveToPointText(const std::string& point) {
    std::istringstream in(point);
    engine::Vector3 p;
    std::string rest;
    // Exactly three numbers pass: "1 0 2" is taken, while "1 0" and "1 0 2 5" are refused with a
    // warning.
    if (!(in >> p.x >> p.y >> p.z) || (in >> rest)) {
        engine::Log::Warning("PlayerMotor: MoveToPoint takes \"x y z\", not \"" + point + "\"", GetSceneObject());
        return;
    }
    MoveToPoint(p);
}

PELLAR_COMPONENT(PlayerMotor) { t.Operation("MoveToPoint", &PlayerMotor::MoveToPointText); }

}  // namespace app
