#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SceneRenderer.h"

namespace bench_support {

// An engine that draws each step headless at width x height, with one quality level at full scale
// and by default no multisampling, so the frame goes straight into the back buffer; antiAliasing
// (2, 4 or 8 samples) measures the multisampled frame the shipped High level draws. On a failure,
// failure says what and nothing is to be stepped.
struct HeadlessRig {
    HeadlessRig(int width, int height, int antiAliasing = 0);
    ~HeadlessRig();
    HeadlessRig(const HeadlessRig&) = delete;
    HeadlessRig& operator=(const HeadlessRig&) = delete;

    std::string failure;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

}  // namespace bench_support
