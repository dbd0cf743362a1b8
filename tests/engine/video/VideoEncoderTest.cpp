/*
 * Checks the video encoder by round trip: small synthetic pictures are encoded to an MP4 in a
 * temporary folder, then the file is probed and its codec, size, frame count and timing are
 * compared with what went in. The encoder is driven in one order, open, add frames, finish, and
 * the probe runs only after finishing. Failures travel as a false return plus an error string,
 * which the assertions print. Further cases force a codec other than H.264 and feed in bad sizes,
 * paths, pictures and files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>

#include "engine/render/Image.h"
#include "engine/video/VideoEncoder.h"
#include "engine/video/VideoProbe.h"
#include "tests/engine/render/RenderTestSupport.h"

using engine::Image;
using engine::VideoEncoder;
using engine::VideoProbe;

namespace {

// The process id and test name keep concurrent runs apart. The folder is emptied on each call, so
// a test calls this once and keeps the result: a second call would delete the files already
// written. It needs a running test, since outside one there is no current test info.
std::filesystem::path TempDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("pellar-video-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

Image Frame(int w, int h, int i) {
    Image img(w, h, {20, 20, 20, 255});
    for (int y = 0; y < h; ++y) {
        // The bar moves 3 pixels a frame and wraps at the width; min clips it at the right edge.
        // With w = 64, frame 14 covers x 42 to 49, while frame 19 would start at 57 and stop at
        // 63.
        for (int x = (i * 3) % w; x < std::min(w, (i * 3) % w + 8); ++x) img.SetPixel(x, y, {250, 200, 0, 255});
    }
    return img;
}

// Stops at the first failing step and leaves that step's message in error; after a failed frame,
// Finish is not called.
bool Encode(VideoEncoder& enc, const std::string& path, int w, int h, int fps, int frames, std::string& error) {
    if (!enc.Open(path, w, h, fps, error)) return false;
    for (int i = 0; i < frames; ++i) {
        if (!enc.AddFrame(Frame(w, h, i), error)) return false;
    }
    return enc.Finish(error);
}

TEST(VideoEncoderTest, WritesAnH264Mp4ThatDecodesFrameForFrame) {
    const std::string path = (TempDir() / "clip.mp4").string();
    VideoEncoder enc;
    std::string error;
    ASSERT_TRUE(Encode(enc, path, 64, 48, 10, 15, error)) << error;
    EXPECT_EQ(enc.FramesWritten(), 15);
    EXPECT_TRUE(enc.IsH264()) << "this machine's FFmpeg has libx264; encoder used: " << enc.CodecName();

    VideoProbe::Info info;
    ASSERT_TRUE(VideoProbe::Probe(path, info, error)) << error;
    EXPECT_NE(info.container.find("mp4"), std::string::npos) << info.container;
    EXPECT_EQ(info.codec, "h264");
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(info.frameCount, 15);
    // 15 frames at 10 a second last 1.5 s; the tolerance is just over one frame's 0.1 s.
    EXPECT_NEAR(info.durationSeconds, 1.5, 0.11);
    EXPECT_NEAR(info.frameRate, 10.0, 0.01);
}

TEST(VideoEncoderTest, FallsBackToAnotherCodecWhenH264IsMissingAndSaysWhich) {
    rendertest::LogCapture log;
    const std::string path = (TempDir() / "fallback.mp4").string();
    VideoEncoder enc;
    // Set before Encode opens the file, so that the choice of encoder sees the exclusions.
    enc.SetExcludedEncoders({"libx264", "libopenh264", "h264_v4l2m2m", "h264_vaapi"});
    std::string error;
    ASSERT_TRUE(Encode(enc, path, 33, 25, 12, 6, error)) << error;  // odd sizes round down to even
    EXPECT_FALSE(enc.IsH264());
    EXPECT_EQ(enc.CodecName(), "mpeg4");
    EXPECT_EQ(log.Count("no H.264 encoder"), 1) << log.All();
    EXPECT_EQ(log.Count("mpeg4"), 1);
    VideoProbe::Info info;
    ASSERT_TRUE(VideoProbe::Probe(path, info, error)) << error;
    EXPECT_EQ(info.codec, "mpeg4");
    EXPECT_EQ(info.width, 32);
    EXPECT_EQ(info.height, 24);
    EXPECT_EQ(info.frameCount, 6);
}

TEST(VideoEncoderTest, BadArgumentsAndFilesAreReported) {
    const auto dir = TempDir();
    VideoEncoder enc;
    std::string error;
    EXPECT_FALSE(enc.Open((dir / "a.mp4").string(), 1, 1, 30, error));
    EXPECT_NE(error.find("too small"), std::string::npos) << error;
    EXPECT_FALSE(enc.Open((dir / "a.mp4").string(), 64, 64, 0, error));
    EXPECT_FALSE(enc.Open("/nonexistent-dir/a.mp4", 64, 64, 30, error));
    EXPECT_NE(error.find("/nonexistent-dir/a.mp4"), std::string::npos) << error;
    // Every Open above failed, so this frame arrives with no video open and must be refused.
    EXPECT_FALSE(enc.AddFrame(Frame(8, 8, 0), error));
    EXPECT_FALSE(enc.IsOpen());

    // A frame of another size is scaled to the video's.
    ASSERT_TRUE(enc.Open((dir / "scaled.mp4").string(), 32, 32, 5, error)) << error;
    EXPECT_TRUE(enc.AddFrame(Frame(100, 50, 0), error)) << error;
    // A picture without pixels is refused, yet the video stays usable: Finish below still succeeds
    // with the one good frame.
    EXPECT_FALSE(enc.AddFrame(Image(), error));
    ASSERT_TRUE(enc.Finish(error)) << error;

    std::ofstream(dir / "junk.mp4") << "definitely not a video";
    VideoProbe::Info info;
    EXPECT_FALSE(VideoProbe::Probe((dir / "junk.mp4").string(), info, error));
    EXPECT_NE(error.find("junk.mp4"), std::string::npos) << error;
    EXPECT_FALSE(VideoProbe::Probe((dir / "missing.mp4").string(), info, error));
}

} // namespace
