// The UI drawn headless against golden pictures: text layout (wrapping, the three alignments, an
// emoji from the colour font, a character no font has drawn as the notdef box) and the shipped
// sample canvas as `pellar run` screenshots it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "host/run/HostRun.h"
#include "host/run/RunRenderer.h"
#include "tests/engine/render/HeadlessFrames.h"
#include "tests/engine/render/RenderTestSupport.h"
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
    std::string message;
    EXPECT_TRUE(testing_support::MatchesGolden(image, Golden("text_layout.png"), 8, 40, rendertest::FailurePrefix("ui_text_layout"), message))
        << message;
}

TEST(UiRender, TheSampleCanvasScreenshotMatchesTheGolden) {
    testing_support::TempFolder data("pellar-ui-sample");
    host::RunOptions o = testing_support::TestRunOptions(data.Path());
    o.scene = std::string(PELLAR_SOURCE_DIR) + "/content/scenes/Extras/UiSample.json";
    o.screen = "540x1170";
    host::HostRun run(o);
    ASSERT_TRUE(run.Start());
    run.StepFrames(3);
    const std::string shot = data.File("sample.png");
    std::string error;
    ASSERT_TRUE(run.Renderer().Screenshot(run, shot, error)) << error;
    engine::Image image;
    ASSERT_TRUE(image.LoadPng(shot, error)) << error;
    run.Finish();
    std::string message;
    EXPECT_TRUE(testing_support::MatchesGolden(image, Golden("sample_canvas.png"), 8, 200, rendertest::FailurePrefix("ui_sample"), message))
        << message;
}

}  // namespace
