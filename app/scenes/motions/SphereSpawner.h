#pragma once
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine { class SceneObject; }

namespace app {

// A fountain: every physics step a copy of `MingieTemplate` starts at the spawner, unrotated. At most
// MAX_ALIVE copies live at once; past that the oldest goes as a new one comes, so the fountain runs
// for ever without the scene filling up.
class SphereSpawner : public engine::Behaviour {
public:
    static constexpr int MAX_ALIVE = 200;

    std::shared_ptr<engine::SceneObject> MingieTemplate;

    void FixedUpdate() override;

private:
    std::array<engine::Ref<engine::SceneObject>, MAX_ALIVE> spawned;
    int next = 0;
};

}  // namespace app
