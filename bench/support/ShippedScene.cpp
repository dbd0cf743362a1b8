/*
 * Plays one named scene against a recorded motion trace at a fixed time step. The constructor sets
 * up the engine, trace, input, optional renderer and build list before it loads the scene, and
 * leaves at the first error with failure set. Step then puts the new frame's motion into the input
 * before the engine advances.
 */
#include "bench/support/ShippedScene.h"

#include "engine/assets/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawingTeardown.h"

namespace bench_support {

using namespace engine;

ShippedScene::ShippedScene(const char* name, bool render, int width, int height, const std::string& dataPath) {
    // A new engine: each scene afresh (assets, render and quality settings), as each run loads it.
    engine = std::make_unique<Engine>();
    Application::SetPersistentDataPath(dataPath);
    Screen::SetSize(width, height);
    Content::SetRoot(std::string(PELLAR_SOURCE_DIR) + "/content");
    std::string error;
    auto loaded = host::SensorTrace::Load(std::string(PELLAR_SOURCE_DIR) + "/content/traces/hand_tilts.csv", error);
    if (!loaded) {
        failure = error;
        return;
    }
    trace = std::move(*loaded);
    input.SetSensors(true, true);
    Input::SetSource(&input);
    if (render) {  // before the scene, as a run does: the scene's assets meet a live device
        device = GraphicsDevice::CreateHeadless(width, height, error);
        if (!device) {
            failure = error;
            return;
        }
        renderer = std::make_unique<SceneRenderer>(*device);
        engine->SetFrameRenderer(renderer.get());
    }
    if (!list.Load()) {
        failure = "content/build.json cannot be read";
        return;
    }
    engine->Scenes().SetSource(&list);
    int index = -1;
    // There is no break, so of two paths with the same name the last wins; index stays -1 without
    // a match.
    for (int i = 0; i < list.BuildCount(); ++i)
        if (SceneManager::SceneNameFromPath(list.BuildPath(i)) == name) index = i;
    if (index < 0 || !engine->Scenes().LoadSceneNow(index)) {
        failure = std::string("no scene ") + name + " in content/build.json";
        return;
    }
    // These steps count in frame, so the caller's first Step is frame 31 and reads the trace at
    // 31/60, about 0.517 s.
    for (int i = 0; i < 30; ++i) Step();
}

ShippedScene::~ShippedScene() { DrawingTeardown::End(engine, renderer, device); }

void ShippedScene::Step() {
    // frame goes up before it is used, so the first sample is at 1/60 s, not 0.
    const host::SensorTrace::Sample m = trace.At(static_cast<double>(++frame) * FRAME);
    input.SetGyro(m.gyro);
    input.SetAcceleration(m.acceleration);
    engine->Step(FRAME);
}

}  // namespace bench_support
