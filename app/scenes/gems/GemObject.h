#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// Marks its object as a gem: while enabled it is in the gem registry, so the gem manager packs its
// mesh into the gem shader's buffers. The object carries the mesh (mesh filter) and a mesh renderer
// with the gem material.
class GemObject : public engine::Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace app
