#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/engine/render/RenderTestSupport.h"

using engine::GraphicsDevice;
using engine::Image;
using rendertest::HeadlessTest;

namespace {

class GraphicsDeviceTest : public HeadlessTest {};

TEST_F(GraphicsDeviceTest, ClearFillsTheBackBufferAndReadsBackWithRowsFromTheTop) {
    ASSERT_TRUE(context->BeginPass(nullptr, FullScreen(), glm::mat4(1.0f), glm::mat4(1.0f)));
    context->Clear(true, true, {1.0f, 0.0f, 0.0f, 1.0f});
    // Screen pixels count from the bottom-left: a 10 x 5 rectangle there lands in the last rows.
    ASSERT_TRUE(context->BeginPass(nullptr, {0, 0, 10, 5}, glm::mat4(1.0f), glm::mat4(1.0f)));
    context->Clear(true, true, {0.0f, 1.0f, 0.0f, 1.0f});
    context->EndPass();

    Image image = ReadBack();
    ASSERT_EQ(image.Width(), 96);
    ASSERT_EQ(image.Height(), 64);
    EXPECT_EQ(image.Pixel(0, 63), (Image::Rgba{0, 255, 0, 255}));
    EXPECT_EQ(image.Pixel(9, 59), (Image::Rgba{0, 255, 0, 255}));
    EXPECT_EQ(image.Pixel(10, 63), (Image::Rgba{255, 0, 0, 255}));  // the clear stays inside its viewport
    EXPECT_EQ(image.Pixel(0, 58), (Image::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(image.Pixel(95, 0), (Image::Rgba{255, 0, 0, 255}));
}

TEST_F(GraphicsDeviceTest, ResizeChangesTheBackBuffer) {
    ASSERT_TRUE(device->Resize(40, 30));
    ASSERT_TRUE(context->BeginPass(nullptr, FullScreen(), glm::mat4(1.0f), glm::mat4(1.0f)));
    context->Clear(true, true, {0.0f, 0.0f, 1.0f, 1.0f});
    Image image = ReadBack();
    EXPECT_EQ(image.Width(), 40);
    EXPECT_EQ(image.Height(), 30);
    EXPECT_EQ(image.Pixel(39, 29), (Image::Rgba{0, 0, 255, 255}));
    EXPECT_FALSE(device->Resize(0, 30));  // refused, size kept
    EXPECT_EQ(device->Width(), 40);
}

TEST_F(GraphicsDeviceTest, OnlyOneDeviceAtATimeAndGenerationsTrackItsLife) {
    std::string error;
    EXPECT_EQ(GraphicsDevice::CreateHeadless(8, 8, error), nullptr);
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;

    const auto generation = device->Generation();
    EXPECT_TRUE(GraphicsDevice::IsAlive(generation));
    context.reset();
    device.reset();
    EXPECT_FALSE(GraphicsDevice::IsAlive(generation));
    CreateDevice(8, 8);
    EXPECT_NE(device->Generation(), generation);
}

TEST_F(GraphicsDeviceTest, RejectsEmptySizes) {
    context.reset();
    device.reset();
    std::string error;
    EXPECT_EQ(GraphicsDevice::CreateHeadless(0, 10, error), nullptr);
    EXPECT_NE(error.find("0x10"), std::string::npos) << error;
}

// Without a usable EGL vendor (as on a machine with no EGL driver) creation fails with the call and the
// reason, instead of crashing. The child process points the EGL loader at a vendor file that does not exist.
TEST(GraphicsDeviceFailure, MissingEglNamesTheFailedCall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
            std::string error;
            auto dev = GraphicsDevice::CreateHeadless(16, 16, error);
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(dev ? 0 : 3);
        },
        ::testing::ExitedWithCode(3), "(eglGetPlatformDisplayEXT|eglInitialize).* failed: EGL_[A-Z_]+ \\(0x3[0-9A-F]{3}\\)");
}

} // namespace
