// Canvases, elements, fonts and nine-slice sprites from content files: what loads, and faults that
// name the file and the JSON path while the rest of the scene loads.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine::ui;

namespace {

class UiContent : public testing_support::ContentFixture {};

// One scene mixes sound and faulty elements, so a single load shows both that the sound ones work
// and that each fault is logged without stopping the rest.
TEST_F(UiContent, ElementsFontsAndSpritesLoadAndFaultsNameTheirPlace) {
    Write("fonts/Medium.json", R"({"family": "Roboto", "style": "Medium"})");
    Write("fonts/Nope.json", R"({"family": "Nope Sans"})");
    Write("sprites/Card.json", R"({"texture": "sprites/Card.png", "border": [10, 10, 10, 10]})");
    // Two faults in one border: it has two entries where four are needed, and one of them is
    // negative. The log is expected to name the four-entry form.
    Write("sprites/Bad.json", R"({"texture": "sprites/Card.png", "border": [10, -1]})");
    // A 4x4 white PNG written by the engine itself.
    {
        engine::Image png(4, 4, {255, 255, 255, 255});
        std::string error;
        ASSERT_TRUE(png.WritePng(content.Path() + "/sprites/Card.png", error)) << error;
    }
    // Title and Card use the sound files, while Broken combines a font whose family does not
    // exist, an alignment that is no known name and the bad sprite. Card's button names its target
    // by object path and its operation by text, so the listener comes wholly from content.
    Write("scenes/Ui.json", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
         {"name": "Title", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 80]}},
           {"type": "Text", "fields": {"text": "Hello 👋", "font": "fonts/Medium.json", "fontSize": 40, "alignment": "MiddleCenter"}}]},
         {"name": "Card", "components": [{"type": "RectTransform"},
           {"type": "Image", "fields": {"sprite": "sprites/Card.json", "type": "Sliced", "color": "#3662E9"}},
           {"type": "Button", "fields": {"onClick": [{"target": {"object": "Canvas/Title"}, "operation": "SetText", "argument": "Tapped"}]}}]},
         {"name": "Broken", "components": [{"type": "RectTransform"},
           {"type": "Text", "fields": {"font": "fonts/Nope.json", "alignment": "Sideways"}},
           {"type": "Image", "fields": {"sprite": "sprites/Bad.json"}}]}
       ]}
    ]})");
    Build(R"(["scenes/Ui.json"])");
    // Loading must succeed despite the faults in Broken, since they are reported in the log and
    // not as a failed load.
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    const std::string logs = Logs();

    auto* title = Scenes().FindObjectByPath("Canvas/Title")->GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Hello 👋");
    ASSERT_NE(title->GetFont(), nullptr);
    EXPECT_EQ(title->GetFont()->Primary()->Style(), "Medium");
    EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);

    engine::SceneObject* card = Scenes().FindObjectByPath("Canvas/Card");
    auto* image = card->GetComponent<Image>();
    ASSERT_NE(image->GetSprite(), nullptr);
    // The single value fills all four sides, matching the border of [10, 10, 10, 10] in Card.json.
    EXPECT_EQ(image->GetSprite()->Border(), engine::Vector4(10.0f));
    // The content gives six digits and no alpha, so the colour has to come out opaque, with FF at
    // the end.
    EXPECT_EQ(image->GetColor().ToHex(), "#3662E9FF");
    // Presses the button directly, with no pointer or event routing, so only the wiring of onClick
    // from content is tested here.
    card->GetComponent<Button>()->Press();
    EXPECT_EQ(title->GetText(), "Tapped") << "the content listener ran";

    EXPECT_NE(logs.find("fonts/Nope.json: family: no font file of the family \"Nope Sans\""), std::string::npos) << logs;
    EXPECT_NE(logs.find("sprites/Bad.json: border: expected [left, bottom, right, top]"), std::string::npos) << logs;
    // The path counts from zero: children[2] is Broken, the third child of Canvas, and
    // components[1] is its Text, after the RectTransform.
    EXPECT_NE(logs.find("scenes/Ui.json: objects[0].children[2].components[1].fields.alignment: expected one of UpperLeft"),
              std::string::npos)
        << logs;
    auto* broken = Scenes().FindObjectByPath("Canvas/Broken")->GetComponent<Text>();
    ASSERT_NE(broken, nullptr) << "a faulty field leaves the rest of the element";
    EXPECT_EQ(broken->GetFont(), nullptr) << "and draws in the default font";
}

}  // namespace
