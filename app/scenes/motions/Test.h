#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine { class SceneObject; }

namespace app {

// A spawn check for a showcase: each press of the space key drops a copy of `testObject` somewhere
// in a 40 x 30 x 30 box and takes it away again 5 seconds later.
class Test : public engine::Behaviour {
public:
    static constexpr float LIFETIME = 5.0f;

    std::shared_ptr<engine::SceneObject> testObject;

    void Update() override;

private:
    engine::Routine RemoveLater(engine::Ref<engine::SceneObject> copy);
};

}  // namespace app
