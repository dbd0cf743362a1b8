/*
 * Connects a test engine to a scene renderer on a windowless device, so that stepping the engine
 * draws frames a test can read back as images. Start builds the device and renderer and hands the
 * renderer to the engine, Frame steps and reads, and Stop undoes it all. Frame needs a Start that
 * succeeded.
 */
#include "tests/engine/render/HeadlessFrames.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SceneRenderer.h"
#include "tests/support/TestEngine.h"

namespace rendertest {

HeadlessFrames::~HeadlessFrames() { Stop(); }

bool HeadlessFrames::Start(testing_support::TestEngine& t, int width, int height, std::string& error,
                           Backend backend) {
    engine::Screen::SetSize(width, height);  // the test engine's own screen
    test = &t;
    device = backend == Backend::Null ? engine::GraphicsDevice::CreateNull(width, height, error)
                                      : engine::GraphicsDevice::CreateHeadless(width, height, error);
    // test is already set here, so a Stop after a failed start still runs and finds nothing to
    // free.
    if (!device) return false;
    renderer = std::make_unique<engine::SceneRenderer>(*device);
    test->Get().SetFrameRenderer(renderer.get());
    return true;
}

void HeadlessFrames::Stop() {
    if (!test) return;
    // The engine is given a plain pointer to the renderer, and the renderer a reference to the
    // device, so each user goes before what it uses.
    test->Get().SetFrameRenderer(nullptr);
    renderer.reset();
    device.reset();
    test = nullptr;
}

engine::Image HeadlessFrames::Frame(int frames) {
    test->Frames(frames);
    engine::Image image;
    EXPECT_TRUE(renderer->ReadFrame(image));
    return image;
}

engine::Camera* BlackCamera(const char* name, engine::Vector3 position, engine::Vector3 euler, const char* tag) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->tag = tag;
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetRotation(engine::Quat::Euler(euler));
    engine::Camera* c = o->AddComponent<engine::Camera>();
    c->SetClearFlags(engine::CameraClearFlags::SolidColor);
    c->SetBackgroundColor(engine::Color(0, 0, 0, 1));
    return c;
}

}  // namespace rendertest
