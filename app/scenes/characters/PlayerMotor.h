#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Vector.h"

namespace engine { class NavMeshAgent; }

namespace app {

// Moves its object by the navigation agent beside it: MoveToPoint sends it walking there. Messages
// reach it with the point as text, "x y z".
class PlayerMotor : public engine::Behaviour {
public:
    void Start() override;
    void MoveToPoint(const engine::Vector3& point);
    void MoveToPointText(const std::string& point);

private:
    engine::NavMeshAgent* agent = nullptr;
};

}  // namespace app
