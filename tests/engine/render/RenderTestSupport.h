#pragma once
// Shared pieces of the render tests: a headless device per test, captured render log lines, matrices
// built the way cameras build them, and golden-image checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"
#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"

namespace rendertest {

inline constexpr engine::Image::Rgba RED{255, 0, 0, 255};
inline constexpr engine::Image::Rgba GREEN{0, 255, 0, 255};
inline constexpr engine::Image::Rgba BLUE{0, 0, 255, 255};
inline constexpr engine::Image::Rgba YELLOW{255, 255, 0, 255};
inline constexpr engine::Image::Rgba WHITE{255, 255, 255, 255};
inline constexpr engine::Image::Rgba MAGENTA{255, 0, 255, 255};
inline constexpr engine::Image::Rgba BLACK{0, 0, 0, 255};

// A material of that shader with its main colour set.
inline std::shared_ptr<engine::Material> Colored(const char* shader, engine::Color color) {
    auto m = std::make_shared<engine::Material>(shader);
    m->SetMainColor(color);
    return m;
}

// Collects the engine's log lines for the life of the object (once-only keys are the engine's own,
// so each test's engine logs them afresh).
class LogCapture {
public:
    int Count(std::string_view part) const { return sink.Count(part); }
    std::string All() const {
        std::string s;
        for (const auto& l : sink.Lines()) s += l.text + "\n";
        return s;
    }
    std::size_t Size() const { return sink.Lines().size(); }

private:
    engine::CaptureLogSink sink;
};

// World-to-camera matrix of a camera at position with Euler angles (degrees, applied z, x, y) in the
// left-handed world: the inverse of its transform, then z flipped so that it looks along -z.
inline glm::mat4 ViewMatrix(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
    const glm::vec3 r = glm::radians(eulerDegrees);
    const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(q);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

inline glm::mat4 Perspective(float fovDegrees, float aspect, float nearClip = 0.3f, float farClip = 100.0f) {
    return glm::perspective(glm::radians(fovDegrees), aspect, nearClip, farClip);
}

inline std::string GoldenPath(const std::string& name) {
    return std::string(PELLAR_SOURCE_DIR) + "/tests/engine/render/golden/" + name;
}

inline std::string FailurePrefix(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "pellar-render-failures";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// A headless device of the given size for one test.
class HeadlessTest : public ::testing::Test {
protected:
    void CreateDevice(int width, int height) {
        std::string error;
        device = engine::GraphicsDevice::CreateHeadless(width, height, error);
        ASSERT_NE(device, nullptr) << error;
        context = std::make_unique<engine::RenderContext>(*device);
    }
    void SetUp() override { CreateDevice(96, 64); }
    void TearDown() override {
        context.reset();
        device.reset();
    }
    engine::Image ReadBack() {
        engine::Image image;
        EXPECT_TRUE(device->ReadBackbuffer(image));
        return image;
    }
    engine::PixelRect FullScreen() const { return {0, 0, device->Width(), device->Height()}; }

    LogCapture log;
    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::RenderContext> context;
};

inline ::testing::AssertionResult NearColor(engine::Image::Rgba actual, engine::Image::Rgba expected, int tolerance) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "colour (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ", " << int(actual.a) << ") expected ("
                                         << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
                                         << ", " << int(expected.a) << ") within " << tolerance;
}

} // namespace rendertest
