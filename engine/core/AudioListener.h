#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Marks the object that hears the scene (a scene's main camera carries one). The desktop host plays
// no sound, so only its enabled flag matters: a scene shown inside another one turns its off so that
// one listener is left.
class AudioListener : public Behaviour {};

}  // namespace engine
