#pragma once
#include <memory>

namespace engine {

class Engine;
class GraphicsDevice;
class SceneRenderer;

// The one order in which a host ends an engine that draws on a device the host made: the scene
// renderer leaves the engine and goes, then the engine with its scenes and assets (their GPU
// objects are deleted while the context that made them lives, so the device's tally reads what
// leaked), then the device. Any of the three may be empty. Main thread only.
class DrawingTeardown {
public:
    static void End(std::unique_ptr<Engine>& engine, std::unique_ptr<SceneRenderer>& renderer,
                    std::unique_ptr<GraphicsDevice>& device);
};

}  // namespace engine
