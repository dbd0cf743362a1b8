#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine { class SceneObject; }

namespace app {

// Builds a nucleus: every `timeBetweenSpawns` seconds of physics steps a random template joins as a
// child, `spawnDistance` from the centre in a random direction. At most MAX_NUCLEONS live at once:
// past that the oldest goes as a new one comes, so the nucleus keeps changing without growing forever.
class NucleonSpawner : public engine::Behaviour {
public:
    static constexpr int MAX_NUCLEONS = 120;

    float timeBetweenSpawns = 0.0f;
    float spawnDistance = 0.0f;
    std::vector<std::shared_ptr<engine::SceneObject>> nucleonTemplates;

    void FixedUpdate() override;

    float TimeSinceLastSpawn() const { return timeSinceLastSpawn; }

private:
    float timeSinceLastSpawn = 0.0f;
    std::array<engine::Ref<engine::SceneObject>, MAX_NUCLEONS> spawned;
    int next = 0;
};

}  // namespace app
