/*
 * Checks pictures on their way to and from PNG, in files and in memory, and the comparison that
 * golden-image tests rest on. Most tests build a small computed picture, write or damage it in a
 * folder of their own, and then look at both the returned result and the error text. Failed loads
 * are also checked for what they leave in the image. The last tests cover counting differing
 * pixels and the files a golden mismatch writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <optional>

#include "engine/render/Image.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Golden.h"

using engine::Image;

namespace {

// The process id and the test's name keep runs and tests side by side out of each other's files.
// Clearing the folder first matters because process ids are reused, and a leftover file could
// change a directory count or an existence check. It must be called from inside a running test,
// since current_test_info() is null elsewhere.
std::filesystem::path TempDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("pellar-image-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Red follows the column and green the row, so swapped or flipped pixels show up in a comparison,
// and the alpha of 200 shows whether transparency survives. The values stay distinct up to x = 12
// (240) and y = 8 (240); beyond that the cast to a byte wraps, as 13 * 20 = 260 becomes 4.
Image Gradient(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            img.SetPixel(x, y, {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30), 7, 200});
        }
    }
    return img;
}

TEST(ImageTest, PngRoundTripKeepsEveryPixelAndTheTopRow) {
    const auto dir = TempDir();
    const Image original = Gradient(5, 3);
    std::string error;
    ASSERT_TRUE(original.WritePng((dir / "sub" / "g.png").string(), error)) << error;
    Image loaded;
    ASSERT_TRUE(loaded.LoadPng((dir / "sub" / "g.png").string(), error)) << error;
    EXPECT_EQ(Image::Compare(loaded, original, 0).pixelsOverTolerance, 0);
    // Column 4 of the top row: 4 * 20 = 80 red and 0 * 30 = 0 green. A picture stored upside down
    // would have 60 green here.
    EXPECT_EQ(loaded.Pixel(4, 0), (Image::Rgba{80, 0, 7, 200}));
    // Nothing created "sub" before the write, so WritePng makes missing folders itself, and the
    // PNG must be the one entry in it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "sub"), {}), 1) << "a temporary was left";
}

TEST(ImageTest, WritingAPngReplacesOnlyARegularFileAndReadingOneRefusesWhatIsNone) {
    const auto dir = TempDir();
    const std::string kept = (dir / "kept.png").string(), link = (dir / "link.png").string(),
                      fifo = (dir / "fifo.png").string();
    std::ofstream(kept) << "kept";
    std::filesystem::create_symlink(kept, link);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& [path, kind] : {std::pair{link, "is a symbolic link"}, std::pair{fifo, "is a pipe"}}) {
        std::string error;
        EXPECT_FALSE(Gradient(4, 4).WritePng(path, error));
        EXPECT_NE(error.find(path + " " + kind), std::string::npos) << error;
    }
    // The refusal must leave the link and the pipe in place, not swap a regular file in under
    // their names.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    // A pipe would block the reader and a device flood it: both are refused before reading.
    Image img;
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        std::string error;
        EXPECT_FALSE(img.LoadPng(path, error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
}

TEST(ImageTest, BadFilesReportThePathAndLeaveTheImageAlone) {
    const auto dir = TempDir();
    const std::string truncated = (dir / "truncated.png").string();
    {
        std::string error;
        ASSERT_TRUE(Gradient(8, 8).WritePng(truncated, error)) << error;
        // The PNG signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep a readable
        // size of 8x8 but lose the pixel data.
        std::filesystem::resize_file(truncated, 40);
    }
    const std::string text = (dir / "text.png").string();
    std::ofstream(text) << "not a png";
    Image img = Gradient(2, 2);
    for (const std::string& path : {truncated, text, (dir / "missing.png").string()}) {
        std::string error;
        EXPECT_FALSE(img.LoadPng(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        // The 2x2 picture from before the loop is still there after each failed load.
        EXPECT_EQ(img.Width(), 2);
    }
    std::string error;
    EXPECT_FALSE(Image().WritePng((dir / "empty.png").string(), error));
}

// A PNG of w x h RGBA pixels whose rows are all zero: tiny on disk, w * h * 4 bytes decoded.
std::string ZeroPng(uint32_t w, uint32_t h) {
    // PNG stores its numbers with the highest byte first, whatever the order of the machine.
    auto be = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    // The explicit length of 5 keeps the zero bytes; without it the string would end at the first
    // one. Width, height and these make 4 + 4 + 5 = 13 bytes, the length written before IHDR
    // below.
    std::string ihdr = be(w) + be(h) + std::string("\x08\x06\x00\x00\x00", 5);
    // A zlib stream of one stored block of two zero bytes: not enough rows, but the header comes first.
    std::string idat("\x78\x01\x01\x02\x00\xfd\xff\x00\x00\x00\x02\x00\x01", 13);
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + "IHDR" + ihdr + be(0) + be(uint32_t(idat.size())) + "IDAT" +
           idat + be(0) + be(0) + "IEND" + be(0);
}

// The budget counts pixels, not sides: 4096 * 4096 = 16777216 is just allowed, while 4097 * 4096 =
// 16781312 is one column too many.
TEST(ImageTest, APictureOverThePixelBudgetIsRefusedFromItsHeaderBeforeDecoding) {
    const auto dir = TempDir();
    struct Case {
        uint32_t w, h;
        bool refused;
    } cases[] = {
        {16384, 16384, true},  // 1 GB decoded from a file of a few bytes
        {4097, 4096, true},
        {65536, 1, false},     // few pixels, though a side is long: only the stream's shortness fails it
        {4096, 4096, false},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / ("zero" + std::to_string(c.w) + ".png")).string();
        std::ofstream(path, std::ios::binary) << ZeroPng(c.w, c.h);
        Image img;
        std::string error;
        EXPECT_FALSE(img.LoadPng(path, error));  // refused, or too short to decode
        const std::string budget = path + ": a " + std::to_string(c.w) + "x" + std::to_string(c.h) +
                                   " picture is larger than pictures may be (16777216 pixels, 4096x4096)";
        // Compares in both directions: a picture over the budget must fail with exactly this
        // message, and one within it must fail with some other.
        EXPECT_EQ(error == budget, c.refused) << error;
        EXPECT_EQ(img.Width(), 0);
    }
}

TEST(ImageTest, TextChunksTravelInsideThePngAndADamagedOneReadsAsNone) {
    const Image original = Gradient(6, 4);
    std::string png, error;
    ASSERT_TRUE(original.EncodePng(png, error, {{"Scene", "Gems"}, {"Frame", "30"}})) << error;
    Image loaded;
    ASSERT_TRUE(loaded.LoadPngFromMemory(reinterpret_cast<const std::uint8_t*>(png.data()), png.size(), error)) << error;
    EXPECT_EQ(Image::Compare(loaded, original, 0).pixelsOverTolerance, 0);
    EXPECT_EQ(Image::PngText(png, "Scene"), std::optional<std::string>("Gems"));
    EXPECT_EQ(Image::PngText(png, "Frame"), std::optional<std::string>("30"));
    // A keyword has to match whole; a prefix of one finds nothing.
    EXPECT_EQ(Image::PngText(png, "Scen"), std::nullopt);

    std::string plain;
    ASSERT_TRUE(original.EncodePng(plain, error)) << error;
    EXPECT_EQ(Image::PngText(plain, "Scene"), std::nullopt);
    std::string damaged = png;
    damaged[damaged.find("Gems")] = 'X';  // the chunk's checksum no longer holds
    EXPECT_EQ(Image::PngText(damaged, "Scene"), std::nullopt);
    // Cut off just before the keyword, so the chunk starts but its contents are gone.
    EXPECT_EQ(Image::PngText(png.substr(0, png.find("Scene")), "Scene"), std::nullopt);
    EXPECT_EQ(Image::PngText("not a png", "Scene"), std::nullopt);
    // An empty keyword is refused. png still holds the earlier encoding, so the next check shows
    // that a failed call empties its output.
    EXPECT_FALSE(original.EncodePng(png, error, {{"", "x"}}));
    EXPECT_TRUE(png.empty());
}

// Pixel (1, 1) is off by 3 in red and pixel (2, 2) by 10 in alpha. A pixel counts when its
// difference is greater than the tolerance, so 2 counts both, 3 only the second and 10 neither.
// The largest difference stays 10 at every tolerance.
TEST(ImageTest, CompareCountsPixelsOverThePerChannelTolerance) {
    const Image a = Gradient(4, 4);
    Image b = a;
    b.SetPixel(1, 1, {static_cast<std::uint8_t>(a.Pixel(1, 1).r + 3), a.Pixel(1, 1).g, 7, 200});
    b.SetPixel(2, 2, {a.Pixel(2, 2).r, a.Pixel(2, 2).g, 7, 190});  // alpha counts too
    struct Case {
        int tolerance;
        long over;
    } cases[] = {{0, 2}, {2, 2}, {3, 1}, {9, 1}, {10, 0}};
    for (const Case& c : cases) {
        const auto d = Image::Compare(b, a, c.tolerance);
        EXPECT_TRUE(d.sizeMatches);
        EXPECT_EQ(d.pixelsOverTolerance, c.over) << "tolerance " << c.tolerance;
        EXPECT_EQ(d.maxChannelDelta, 10);
    }
    // Different sizes fail even at 255, a tolerance no channel difference can exceed.
    EXPECT_FALSE(Image::Compare(Gradient(4, 3), a, 255).Passed());
}

TEST(ImageTest, GoldenMismatchWritesActualAndDifferenceImages) {
    const auto dir = TempDir();
    const std::string golden = (dir / "golden.png").string();
    std::string error;
    ASSERT_TRUE(Gradient(6, 6).WritePng(golden, error));
    Image actual = Gradient(6, 6);
    std::string message;
    EXPECT_TRUE(testing_support::MatchesGolden(actual, golden, 0, 0, (dir / "same").string(), message)) << message;
    EXPECT_FALSE(std::filesystem::exists(dir / "same.diff.png"));

    // The pixel was {60, 60, 7, 200}, so it is now far past the tolerance of 4 used below.
    actual.SetPixel(3, 2, {255, 255, 255, 255});
    EXPECT_FALSE(testing_support::MatchesGolden(actual, golden, 4, 0, (dir / "changed").string(), message));
    EXPECT_NE(message.find("1 pixels differ"), std::string::npos) << message;
    Image diff;
    ASSERT_TRUE(diff.LoadPng((dir / "changed.diff.png").string(), error)) << error;
    // The difference picture marks a differing pixel in red and leaves a matching one black.
    EXPECT_EQ(diff.Pixel(3, 2), (Image::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(diff.Pixel(0, 0), (Image::Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(std::filesystem::exists(dir / "changed.actual.png"));
    // One differing pixel may be allowed.
    EXPECT_TRUE(testing_support::MatchesGolden(actual, golden, 4, 1, (dir / "allowed").string(), message)) << message;

    // A golden that does not exist is a mismatch naming the file, not a pass.
    EXPECT_FALSE(testing_support::MatchesGolden(actual, (dir / "nope.png").string(), 4, 0, (dir / "nope").string(), message));
    EXPECT_NE(message.find("nope.png"), std::string::npos);
}

} // namespace
