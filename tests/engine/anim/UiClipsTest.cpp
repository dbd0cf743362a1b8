// Animation clips driving UI elements through AnimationTarget: a graphic's colour channels, a rect
// transform's position and size, a canvas group's alpha and a slider's value.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine;

namespace {

class UiClips : public testing_support::ContentFixture {};

TEST_F(UiClips, ClipsDriveColoursPositionsSizesAlphaAndValues) {
    // Paths are relative to the object that holds the Animator, and an empty path means that
    // object itself. The last curve names "colour.a", which Image does not have, to see how an
    // unknown property is reported beside the curves that work.
    Write("anim/Show.json", R"({"states": [{"name": "Show", "clip": {"length": 1, "curves": [
        {"path": "Card", "type": "Image", "property": "color.a", "curve": {"linear": [0, 0, 1, 1]}},
        {"path": "Card", "type": "Image", "property": "color.g", "curve": [[0, 0.5]]},
        {"path": "Card", "type": "RectTransform", "property": "anchoredPosition.x", "curve": {"linear": [0, -200, 1, 0]}},
        {"path": "Card", "type": "RectTransform", "property": "sizeDelta.y", "curve": {"linear": [0, 100, 1, 300]}},
        {"path": "", "type": "CanvasGroup", "property": "alpha", "curve": {"linear": [0, 1, 1, 0.5]}},
        {"path": "Bar", "type": "Slider", "property": "value", "curve": {"linear": [0, 0, 1, 1]}},
        {"path": "Card", "type": "Image", "property": "colour.a", "curve": [[0, 1]]}]}}]})");
    Write("scenes/Ui.json", R"({"objects": [
      {"name": "Dialog", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                                        {"type": "Animator", "fields": {"controller": "anim/Show.json"}}],
       "children": [
         {"name": "Card", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"color": "#FFFFFFFF"}}]},
         {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]}]})");
    Build(R"(["scenes/Ui.json"])");
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    // Five frames of 0.1 seconds stop at 0.5, halfway through the one-second clip. Each linear
    // curve should then read the middle of its range: -200 to 0 gives -100, 100 to 300 gives 200,
    // and 1 to 0.5 gives 0.75.
    engine.Frames(5, 0.1f);
    auto* card = Scenes().FindObjectByPath("Dialog/Card");
    ASSERT_NE(card, nullptr);
    auto* image = card->GetComponent<ui::Image>();
    auto* rect = card->GetComponent<ui::RectTransform>();
    EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-4f);
    EXPECT_NEAR(image->GetColor().g, 0.5f, 1e-4f);
    // No curve drives red, so it must keep the 1 from the scene's colour even though alpha and
    // green of the same colour are written.
    EXPECT_NEAR(image->GetColor().r, 1.0f, 1e-6f);
    EXPECT_NEAR(rect->AnchoredPosition().x, -100.0f, 1e-3f);
    EXPECT_NEAR(rect->SizeDelta().y, 200.0f, 1e-3f);
    EXPECT_NEAR(Scenes().FindObjectByPath("Dialog")->GetComponent<ui::CanvasGroup>()->Alpha(), 0.75f, 1e-4f);
    EXPECT_NEAR(Scenes().FindObjectByPath("Dialog/Bar")->GetComponent<ui::Slider>()->Value(), 0.5f, 1e-4f);
    // The clip ran for several frames, but the unknown property is logged once, not once per
    // frame.
    EXPECT_EQ(engine.Log().Count("Image has no property \"colour.a\""), 1) << Logs();
}

}  // namespace
