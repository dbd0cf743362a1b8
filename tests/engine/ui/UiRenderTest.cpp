// The UI drawn headless against golden pictures, each with what it must show whatever the golden
// says: text layout (wrapping, the three alignments, an emoji from the colour font, a character no
// font has drawn as the notdef box; all ink inside its card) and the shipped sample canvas, with the
// placeholder previews, as a run draws it (each list picture where the layout put it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "host/run/HostRun.h"
#include "host/run/RunRenderer.h"
#include "tests/engine/render/HeadlessFrames.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/PlaceholderPreviews.h"
#include "tests/support/TestEngine.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestRunOptions.h"
#include "tests/support/Golden.h"

using engine::Color;
using engine::SceneObject;
using namespace engine::ui;

namespace {

std::string Golden(const std::string& name) { return std::string(PELLAR_SOURCE_DIR) + "/tests/engine/ui/golden/" + name; }

Text* AddText(SceneObject* canvas, const char* name, float y, TextAnchor alignment, const std::string& s) {
    SceneObject* o = uitest::Element(canvas, name, {0, 1}, {1, 1}, {0, -y}, {-40, 150}, {0.5f, 1});
    uitest::AddImage(o, Color(0.16f, 0.15f, 0.26f, 1));
    SceneObject* label = uitest::Fill(o, "Label");
    auto* t = label->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(44);
    t->SetAlignment(alignment);
    t->SetColor(Color(1, 1, 1, 1));
    return t;
}

TEST(UiRender, TextLayoutMatchesTheGolden) {
    testing_support::TestEngine test;
    rendertest::HeadlessFrames frames;
    std::string error;
    ASSERT_TRUE(frames.Start(test, 540, 720, error)) << error;
    UiRenderer ui;
    frames.Renderer().AddOverlay(&ui);
    SceneObject::Create("Camera")->AddComponent<engine::Camera>()->SetBackgroundColor(Color(0.04f, 0.04f, 0.08f, 1));
    // 540 wide on a 1080 reference: half scale, so 44 is 22 pixels.
    SceneObject* canvas = uitest::MakeCanvas(0, false);
    AddText(canvas, "Wrapped", 20, TextAnchor::UpperLeft, "A sentence long enough to wrap onto a second and third line of the card");
    AddText(canvas, "Centred", 200, TextAnchor::MiddleCenter, "Centred 🌊 with an emoji ✨");
    AddText(canvas, "Right", 380, TextAnchor::LowerRight, "Right aligned\nsecond paragraph");
    AddText(canvas, "Missing", 560, TextAnchor::MiddleLeft, std::string("notdef: [\xF4\x8F\xBF\xBD] AVAWAY kerning"));
    const engine::Image image = frames.Frame(2);
    frames.Renderer().RemoveOverlay(&ui);

    // White ink lies only on the cards (150 high, 20 in from each side, from y = 20, 200, 380, 560 at
    // half scale), and each card has some: the background between them stays the clear colour.
    const int cardTops[] = {10, 100, 190, 280};
    int inkOnCard[4] = {0, 0, 0, 0};
    int inkOff = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const engine::Image::Rgba p = image.Pixel(x, y);
            if (p.r < 200 || p.g < 200 || p.b < 200) continue;
            int card = -1;
            for (int i = 0; i < 4; ++i)
                if (y >= cardTops[i] && y < cardTops[i] + 75 && x >= 10 && x < image.Width() - 10) card = i;
            if (card < 0) ++inkOff;
            else ++inkOnCard[card];
        }
    }
    EXPECT_EQ(inkOff, 0) << "white ink outside every card";
    for (int i = 0; i < 4; ++i) EXPECT_GT(inkOnCard[i], 50) << "card " << i << " shows no text";

    std::string message;
    EXPECT_TRUE(testing_support::MatchesGolden(image, Golden("text_layout.png"), 8, 40, rendertest::FailurePrefix("ui_text_layout"), message))
        << message;
}

TEST(UiRender, TheSampleCanvasMatchesTheGoldenWithItsPicturesWhereTheLayoutPutThem) {
    testing_support::TempFolder data("pellar-ui-sample");
    const std::string content = testing_support::PlaceholderPreviewContent();
    ASSERT_FALSE(content.empty());
    host::RunOptions o = testing_support::TestRunOptions(data.Path(), content);
    o.scene = content + "/scenes/Extras/UiSample.json";
    o.screen = "540x1170";
    host::HostRun run(o);
    ASSERT_TRUE(run.Start());
    run.StepFrames(3);
    engine::Image image;
    std::string error;
    ASSERT_TRUE(run.Renderer().ReadCurrentFrame(run, image, error)) << error;

    // The list's pictures show their wallpapers' placeholder colours (tests/support/previews) at the
    // middle of the rectangles the layout gave them.
    struct Picture {
        const char* path;
        engine::Image::Rgba colour;
    } pictures[] = {
        {"Canvas/List/Content/Aquarium/Image", {0xD9, 0x41, 0x41, 255}},
        {"Canvas/List/Content/BrickWall/Image", {0xD9, 0xA6, 0x41, 255}},
        {"Canvas/List/Content/FloatingRoom/Image", {0x41, 0xD9, 0x41, 255}},
    };
    for (const Picture& p : pictures) {
        engine::SceneObject* picture = run.GetEngine().Scenes().FindObjectByPath(p.path);
        ASSERT_NE(picture, nullptr) << p.path;
        const auto r = picture->GetComponent<RectTransform>()->ScreenRect();
        const int x = static_cast<int>(r.x + r.width / 2), yUp = static_cast<int>(r.y + r.height / 2);
        ASSERT_TRUE(x >= 0 && x < image.Width() && yUp >= 0 && yUp < image.Height()) << p.path << " is off the screen";
        EXPECT_TRUE(rendertest::NearColor(image.Pixel(x, image.Height() - 1 - yUp), p.colour, 6)) << p.path;
    }
    run.Finish();
    std::string message;
    EXPECT_TRUE(testing_support::MatchesGolden(image, Golden("sample_canvas.png"), 8, 200, rendertest::FailurePrefix("ui_sample"), message))
        << message;
}

}  // namespace
