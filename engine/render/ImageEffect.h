#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class RenderTexture;

// A component on a camera's object that works on what the camera rendered (bloom, colour changes).
// A camera with enabled effects draws into a temporary image; the effects then run in the order of
// the object's components, each reading the previous result as source and writing destination (both
// temporary images of the viewport's size), and the last result is copied into the camera's target.
class ImageEffect : public Behaviour {
public:
    // Writes destination from source; false leaves the image as it was (the effect did nothing).
    bool OnRenderImage(RenderTexture* source, RenderTexture* destination) override = 0;
};

} // namespace engine
