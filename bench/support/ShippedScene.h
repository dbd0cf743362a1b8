#pragma once
#include <memory>
#include <string>

#include "engine/assets/BuildListSource.h"
#include "engine/core/Engine.h"
#include "engine/core/ScriptedInput.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SceneRenderer.h"
#include "host/run/SensorTrace.h"

namespace bench_support {

// A shipped wallpaper scene as a run shows it: the build list of content/, the scene by name, the
// motion of content/traces/hand_tilts.csv at each frame's time, optionally rendered headless at
// width x height, with dataPath as the persistent data folder. Warmed up by 30 frames (starts, the motion source's choice, first uploads). On a
// failure, failure says what and the scene is not to be stepped.
struct ShippedScene {
    static constexpr float FRAME = 1.0f / 60.0f;

    ShippedScene(const char* name, bool render, int width = 540, int height = 1170,
                 const std::string& dataPath = "/tmp/pellar-bench");
    ~ShippedScene();
    ShippedScene(const ShippedScene&) = delete;
    ShippedScene& operator=(const ShippedScene&) = delete;

    void Step();

    std::string failure;
    host::SensorTrace trace;
    engine::ScriptedInput input;
    engine::BuildListSource list;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::SceneRenderer> renderer;
    long frame = 0;
};

}  // namespace bench_support
