#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// Keeps its object (music, a settings holder) alive when the next scene replaces this one.
class DontDestroyOnLoad : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace app
