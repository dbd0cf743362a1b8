#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Image.h"

namespace engine {
class Camera;
class GraphicsDevice;
class SceneRenderer;
}  // namespace engine
namespace testing_support {
class TestEngine;
}

namespace rendertest {

// A test engine's frames drawn headless: the engine's screen set to the device's size and the scene
// renderer as the engine's frame renderer. Stop (or the destructor) takes the renderer off.
class HeadlessFrames {
public:
    HeadlessFrames() = default;
    ~HeadlessFrames();
    HeadlessFrames(const HeadlessFrames&) = delete;
    HeadlessFrames& operator=(const HeadlessFrames&) = delete;

    // On the GLES backend (pixels), or the null backend (what was drawn, as its record).
    enum class Backend { Gles, Null };
    bool Start(testing_support::TestEngine& test, int width, int height, std::string& error,
               Backend backend = Backend::Gles);
    void Stop();

    engine::SceneRenderer& Renderer() { return *renderer; }
    // Steps the engine and reads the frame it drew.
    engine::Image Frame(int frames = 1);

private:
    testing_support::TestEngine* test = nullptr;
    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

// A camera at position (Euler angles in degrees) that clears to opaque black, so that whatever a frame
// shows that is not black was drawn.
engine::Camera* BlackCamera(const char* name, engine::Vector3 position, engine::Vector3 euler = engine::Vector3(0.0f),
                            const char* tag = "MainCamera");

}  // namespace rendertest
