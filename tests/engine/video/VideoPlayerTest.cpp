// The video player: a short MP4 decoded into a render texture frame by frame with the engine clock,
// looping, speed, stop and release, and the faults of missing and broken files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>


#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoEncoder.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

constexpr int W = 40;  // not a multiple of 16 pixels: the converters then write past a row
constexpr int H = 32;
constexpr int FPS = 10;
constexpr int FRAMES = 10;

// Frame i: the top half's red is 20 + 20 i, the bottom half is blue, so both the frame shown and
// which way up it is can be read back; a green band down the left edge shows that whole rows arrive.
Image ClipFrame(int i) {
    Image img(W, H, {0, 0, 230, 255});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (x < 8) img.SetPixel(x, y, {0, 220, 0, 255});
            else if (y < H / 2) img.SetPixel(x, y, {static_cast<uint8_t>(20 + 20 * i), 0, 0, 255});
        }
    return img;
}

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pellar-player-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        path = (dir / "clip.mp4").string();
        VideoEncoder encoder;
        std::string error;
        ASSERT_TRUE(encoder.Open(path, W, H, FPS, error)) << error;
        for (int i = 0; i < FRAMES; ++i) ASSERT_TRUE(encoder.AddFrame(ClipFrame(i), error)) << error;
        ASSERT_TRUE(encoder.Finish(error)) << error;
        clip = VideoClip::Load("videos/clip.mp4", path, error);
        ASSERT_NE(clip, nullptr) << error;
        device = pixels ? GraphicsDevice::CreateHeadless(16, 16, error) : GraphicsDevice::CreateNull(16, 16, error);
        ASSERT_NE(device, nullptr) << error;
        object = SceneObject::Create("Player");
        player = object->AddComponent<VideoPlayer>();
    }
    void TearDown() override {
        player = nullptr;
        engine::Object::Destroy(object);  // while the device lives: the player's textures go with it
        engine.Frames(1);
        device.reset();
        std::filesystem::remove_all(dir);
    }

    // Red of the top half and blue of the bottom half of the target texture.
    std::pair<int, int> ReadTarget(bool checkEdge = true) {
        RenderTexture& t = *player->TargetTexture();
        engine::Image image;
        EXPECT_TRUE(t.ReadPixels(image));
        // y counts from the bottom of the picture.
        auto at = [&](int x, int y) { return &image.Data()[static_cast<size_t>(((t.Height() - 1 - y) * t.Width() + x) * 4)]; };
        // Every row keeps its left edge (a converter writing past the end of a row spoils the next).
        for (int y = 0; checkEdge && y < t.Height(); ++y) {
            EXPECT_GT(at(1, y)[1], 160) << "row " << y;
            EXPECT_LT(at(1, y)[2], 80) << "row " << y;
        }
        return {at(t.Width() / 2, t.Height() * 3 / 4)[0], at(t.Width() / 2, t.Height() / 4)[2]};
    }
    void Frames(int n, float dt = 0.05f) { engine.Frames(n, dt); }

    bool pixels = true;  // the target's pictures are read: GLES; else the null backend
    testing_support::TestEngine engine;
    std::filesystem::path dir;
    std::string path;
    std::shared_ptr<VideoClip> clip;
    std::unique_ptr<GraphicsDevice> device;
    SceneObject* object = nullptr;
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, FramesAdvanceWithTheClockIntoTheTargetTexture) {
    player->SetClip(clip);
    EXPECT_EQ(clip->Width(), W);
    EXPECT_EQ(clip->FrameCount(), FRAMES);
    player->Play();
    ASSERT_TRUE(player->IsPlaying());
    ASSERT_NE(player->TargetTexture(), nullptr);  // made at the clip's size
    EXPECT_EQ(player->TargetTexture()->Width(), W);
    // 20 engine frames a second, 10 video frames: each video frame shows for two engine frames.
    for (int step = 1; step <= 18; ++step) {
        Frames(1);
        int due = (step * 5) / 10;  // floor(0.05 s * step * 10 fps), in whole numbers
        ASSERT_EQ(player->Frame(), due) << "engine frame " << step;
        auto [red, blue] = ReadTarget();
        EXPECT_NEAR(red, 20 + 20 * due, 12) << "engine frame " << step;
        EXPECT_GT(blue, 200) << "the bottom of the picture is at the bottom of the texture";
    }
    // Past the end of a clip that does not loop: it stops on its last frame.
    Frames(2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), FRAMES - 1);
    EXPECT_NEAR(ReadTarget().first, 20 + 20 * (FRAMES - 1), 12);
}

TEST_F(VideoPlayerTest, LoopsSpeedsUpPausesAndStops) {
    player->SetClip(clip);
    player->SetLooping(true);
    player->SetPlaybackSpeed(2.0f);
    player->Play();
    Frames(13);  // 1.3 s of clip time: the fourth frame of the second loop
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), FRAMES + 3);
    EXPECT_NEAR(ReadTarget().first, 20 + 20 * 3, 12);

    player->Pause();
    Frames(4);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->IsPaused());
    EXPECT_EQ(player->Frame(), FRAMES + 3);
    player->Play();
    Frames(1);
    EXPECT_EQ(player->Frame(), FRAMES + 4);

    // Stop forgets the place; release frees the texture's storage and the next frame makes it again.
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), -1);
    player->TargetTexture()->Release();
    EXPECT_FALSE(player->TargetTexture()->IsCreated());
    Frames(2);
    EXPECT_FALSE(player->TargetTexture()->IsCreated());
    player->SetPlaybackSpeed(1.0f);
    player->Play();
    Frames(1);
    EXPECT_EQ(player->Frame(), 0);
    EXPECT_TRUE(player->TargetTexture()->IsCreated());
    EXPECT_NEAR(ReadTarget().first, 20, 12);
}

TEST_F(VideoPlayerTest, ATargetOfAnotherSizeGetsTheFrameScaled) {
    auto target = std::make_shared<RenderTexture>(8, 16, 0);
    player->SetTargetTexture(target);
    player->SetClip(clip);
    player->Play();
    Frames(5);
    EXPECT_EQ(player->Frame(), 2);
    auto [red, blue] = ReadTarget(false);
    EXPECT_NEAR(red, 60, 14);
    EXPECT_GT(blue, 200);
}

// What the player does, without reading what it showed.
class VideoPlayerStates : public VideoPlayerTest {
protected:
    VideoPlayerStates() { pixels = false; }
};

TEST_F(VideoPlayerStates, MissingAndBrokenFilesAreLoggedWithTheirPathAndShowNothing) {
    std::string broken = (dir / "broken.mp4").string();
    std::ofstream(broken) << "not a video at all";
    std::string error;
    EXPECT_EQ(VideoClip::Load("videos/broken.mp4", broken, error), nullptr);
    EXPECT_NE(error.find(broken), std::string::npos) << error;

    // A clip whose file went away or was damaged after it was loaded.
    for (const std::string& file : {broken, (dir / "gone.mp4").string()}) {
        player->SetClip(std::make_shared<VideoClip>("videos/x.mp4", file, W, H, FRAMES, 1.0));
        player->Play();
        EXPECT_FALSE(player->IsPlaying()) << file;
        EXPECT_TRUE(engine.Log().Contains("VideoPlayer - cannot play " + file)) << file;
        Frames(2);
        EXPECT_EQ(player->Frame(), -1);
    }
    // The same player plays a good clip afterwards.
    player->SetClip(clip);
    player->Play();
    Frames(1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), 0);
}

// A pipe would block FFmpeg's open for ever and a huge picture would take gigabytes of frames: both
// are refused before anything is decoded, at load and again when a clip plays.
TEST_F(VideoPlayerTest, PipesDevicesFoldersAndOversizedPicturesAreRefusedBeforeDecoding) {
    namespace fs = std::filesystem;
    const std::string pipe = (dir / "pipe.mp4").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink(pipe, dir / "linked.mp4");
    fs::create_symlink("/dev/zero", dir / "zero.mp4");
    fs::create_directories(dir / "folder.mp4");
    const std::string wide = (dir / "wide.mp4").string();
    {
        VideoEncoder encoder;
        std::string error;
        ASSERT_TRUE(encoder.Open(wide, 4112, 16, FPS, error)) << error;
        ASSERT_TRUE(encoder.AddFrame(Image(4112, 16, Image::Rgba{9, 9, 9, 255}), error)) << error;
        ASSERT_TRUE(encoder.Finish(error)) << error;
    }
    struct Case {
        std::string file, reason;
    } cases[] = {
        {pipe, "is a pipe, not a regular file"},
        {(dir / "linked.mp4").string(), "is a pipe, not a regular file"},
        {(dir / "zero.mp4").string(), "is a device, not a regular file"},
        {(dir / "folder.mp4").string(), "is a folder, not a file"},
        {wide, "a 4112x16 picture is larger than videos may be (4096 pixels a side, 4096x2160 in all)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(VideoClip::Load("videos/x.mp4", c.file, error), nullptr) << c.file;
        EXPECT_EQ(error, c.file + ": " + c.reason);
        engine.Log().Clear();
        player->SetClip(std::make_shared<VideoClip>("videos/x.mp4", c.file, W, H, FRAMES, 1.0));
        player->Play();
        EXPECT_FALSE(player->IsPlaying()) << c.file;
        EXPECT_TRUE(engine.Log().Contains(c.file + ": " + c.reason)) << c.file;
    }
}

TEST_F(VideoPlayerTest, WithoutADeviceOnlyTheClockRunsUntilOneComesUp) {
    device.reset();
    player->SetClip(clip);
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    Frames(7);
    EXPECT_EQ(player->Frame(), 3);
    std::string error;
    device = GraphicsDevice::CreateHeadless(16, 16, error);
    ASSERT_NE(device, nullptr) << error;
    Frames(1);  // decoding starts at the clip's place: 0.4 s
    EXPECT_EQ(player->Frame(), 4);
    EXPECT_NEAR(ReadTarget().first, 100, 12);
}

}  // namespace
