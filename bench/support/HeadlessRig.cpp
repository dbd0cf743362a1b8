/*
 * Brings up an engine, its quality level, a headless device and a renderer in that order, stopping
 * at the first error, and gives the three objects to one shared teardown.
 */
#include "bench/support/HeadlessRig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Screen.h"
#include "engine/render/DrawingTeardown.h"
#include "engine/render/QualitySettings.h"

namespace bench_support {

using namespace engine;

HeadlessRig::HeadlessRig(int width, int height, int antiAliasing) {
    // The engine first: screen, quality and render settings are its own.
    engine = std::make_unique<Engine>();
    Screen::SetSize(width, height);
    std::string error;
    const nlohmann::json level = {{"name", "Bench"}, {"renderScale", 1}, {"antiAliasing", antiAliasing}};
    if (!QualitySettings::Current().Load({{"levels", {level}}}, error)) {
        failure = error;
        return;
    }
    device = GraphicsDevice::CreateHeadless(width, height, error);
    if (!device) {
        failure = error;
        return;
    }
    renderer = std::make_unique<SceneRenderer>(*device);
    // A bare pointer: the rig still owns the renderer.
    engine->SetFrameRenderer(renderer.get());
}

// Also runs after a failed setup, when device and renderer may be null.
HeadlessRig::~HeadlessRig() { DrawingTeardown::End(engine, renderer, device); }

}  // namespace bench_support
