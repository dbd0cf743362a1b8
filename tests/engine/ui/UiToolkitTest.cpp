// The UI toolkit's behaviour without drawing: anchored layout at two screens, layout groups and
// fitters, event routing (topmost target, inactive objects, blocking groups, interactability), the
// click event's listeners, drags that scroll instead of clicking, the page control, text layout
// caching and the immediate-mode GUI's buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/GUI.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestEngine.h"
#include "tests/engine/ui/UiTestSupport.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using namespace engine::ui;
using uitest::Element;
using uitest::Fill;

namespace {

// Compares each side on its own, so a failure names the one that is off. The tolerance takes up
// rounding from scales such as two thirds.
void ExpectRect(const Rect& got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

// One screen and the rectangles expected on it, in screen pixels with y counted up from the
// bottom. On 1080x2340 at scale 1 the corner box starts at x = 1080 - 40 - 200 = 840 and y = 2340
// - 60 - 100 = 2180.
struct LayoutCase {
    int width, height;
    float match;
    Rect corner;   // a 200x100 box 40 from the right and 60 from the top
    Rect inset;    // stretched, 50 from the sides, 300 from the top, 100 from the bottom
};

class AnchoredLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AnchoredLayout, ScalesFromTheReferenceResolution) {
    const LayoutCase& c = GetParam();
    testing_support::TestEngine test;
    // Set after the engine exists, because the size belongs to that engine's context, and before
    // the frame whose layout is checked.
    uitest::ScreenSize screen(c.width, c.height);
    SceneObject* canvas = uitest::MakeCanvas(c.match, false);
    // Anchors and pivot all sit at the top right, so the position is simply the gap from that
    // corner to the box's own top right corner.
    auto* corner = uitest::Place(SceneObject::Create("Corner", canvas), {1, 1}, {1, 1}, {-40, -60}, {200, 100}, {1, 1});
    // With stretched anchors the size is a difference from the parent: 1080 - 100 = 980 wide and
    // 2340 - 400 = 1940 tall. The pivot is the centre, so moving it down 100 turns equal gaps of
    // 200 into 300 above and 100 below.
    auto* inset = uitest::Place(SceneObject::Create("Inset", canvas), {0, 0}, {1, 1}, {0, -100}, {-100, -400});
    test.Frames(1);
    ExpectRect(corner->ScreenRect(), c.corner);
    ExpectRect(inset->ScreenRect(), c.inset);
}

// Each expected rectangle is worked out in canvas units and multiplied by the scale. At 720x1280
// the canvas is still 1080x1920 units, so the inset is 1920 - 400 = 1520 units tall, divided by
// 1.5. When height is matched, the canvas is only 1080 / 1.21875, about 886 units wide, so widths
// start from the screen's 1080 pixels and subtract scaled margins.
INSTANTIATE_TEST_SUITE_P(
    Screens, AnchoredLayout,
    ::testing::Values(
        // Matching width: 1080 wide is the reference itself; the canvas is 2340 tall.
        LayoutCase{1080, 2340, 0, {840, 2180, 200, 100}, {50, 100, 980, 1940}},
        // 720x1280 is the reference at two thirds: the same design, smaller.
        LayoutCase{720, 1280, 0, {560, 1280 - 160 / 1.5f, 200 / 1.5f, 100 / 1.5f}, {50 / 1.5f, 100 / 1.5f, 980 / 1.5f, 1520 / 1.5f}},
        // Matching height on the tall screen: 2340 / 1920 per unit.
        LayoutCase{1080, 2340, 1, {1080 - 240 * 1.21875f, 2340 - 160 * 1.21875f, 200 * 1.21875f, 100 * 1.21875f},
                   {50 * 1.21875f, 100 * 1.21875f, 1080 - 100 * 1.21875f, 2340 - 400 * 1.21875f}}));

TEST(UiLayout, VerticalGroupStacksRowsAndTheFitterSizesTheContent) {
    testing_support::TestEngine test;
    uitest::ScreenSize screen(1080, 1920);
    SceneObject* canvas = uitest::MakeCanvas(0, false);
    // Anchored and pivoted at the top edge, so the content grows downwards when the fitter changes
    // its height from zero.
    SceneObject* content = Element(canvas, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    // The order is left, right, top, bottom: the checks below expect rows at x = 20, the first one
    // 30 from the top, and 40 left under the last.
    group->SetPadding({20, 20, 30, 40});
    // Axis 1 is the vertical one; the width still comes from the stretched anchors.
    content->AddComponent<ContentSizeFitter>()->SetFit(1, FitMode::PreferredSize);
    std::vector<RectTransform*> rows;
    // The rows all start at the same centred place, so the stacked positions checked below can
    // only come from the group.
    for (int i = 0; i < 3; ++i) rows.push_back(uitest::Place(SceneObject::Create("Row", content), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}));
    SceneObject* hidden = Element(content, "Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 500});
    hidden->SetActive(false);
    test.Frames(2);
    // 30 + 3 x 100 + 2 x 10 + 40: the inactive row takes no room.
    EXPECT_NEAR(content->GetComponent<RectTransform>()->CanvasRect().height, 390, 0.01f);
    // Rows step down by their height plus the spacing, 100 + 10, so their bottoms lie at 1790,
    // 1680 and 1570.
    for (int i = 0; i < 3; ++i) ExpectRect(rows[static_cast<size_t>(i)]->CanvasRect(), {20, 1920 - 30 - 100 - 110.0f * static_cast<float>(i), 300, 100});
}

// ---- event routing ----

struct Clicks {
    int front = 0, back = 0;
    void Front() { ++front; }
    void Back() { ++back; }
};

// Two buttons share one rectangle, 340 to 740 across and 860 to 1060 up, around the screen's
// centre. Front is created after Back under the same canvas and so lies on top; each test changes
// what covers the centre and reads the counters to see who got the click.
class Routing : public ::testing::Test {
protected:
    Routing() : screen(1080, 1920) {
        canvas = uitest::MakeCanvas();
        back = Element(canvas, "Back", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
        uitest::AddImage(back);
        back->AddComponent<Button>()->OnClick().Add(&clicks, &Clicks::Back);
        front = Element(canvas, "Front", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
        uitest::AddImage(front);
        front->AddComponent<Button>()->OnClick().Add(&clicks, &Clicks::Front);
        // Lays the buttons out before any pointer event has to find them.
        test.Frames(1);
    }
    // Queues a press and a release at (540, 960), the middle of the screen, and runs a frame for
    // each.
    void TapCentre() {
        test.InputSource().PointerDown({540, 960});
        test.InputSource().PointerUp();
        test.Frames(2);
    }

    // Comes first so that the engine exists before screen sets its size and before the constructor
    // creates objects in it.
    testing_support::TestEngine test;
    uitest::ScreenSize screen;
    Clicks clicks;
    SceneObject* canvas = nullptr;
    SceneObject* back = nullptr;
    SceneObject* front = nullptr;
};

TEST_F(Routing, TheTopmostTargetTakesThePress) {
    TapCentre();
    EXPECT_EQ(clicks.front, 1);
    EXPECT_EQ(clicks.back, 0);
}

// Three separate ways to let a press through to Back. Each is undone before the next is tried, so
// every step of Back's count, 1, 2, 3, has a single cause.
TEST_F(Routing, InactiveAndNonBlockingElementsLetThePressThrough) {
    front->SetActive(false);
    TapCentre();
    EXPECT_EQ(clicks.back, 1);

    front->SetActive(true);
    front->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    TapCentre();
    EXPECT_EQ(clicks.back, 2);
    EXPECT_EQ(clicks.front, 0);

    // Blocking goes back on first; otherwise the group would still let the press through and the
    // image's own flag would go untested.
    front->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    front->GetComponent<Image>()->SetRaycastTarget(false);
    TapCentre();
    EXPECT_EQ(clicks.back, 3);
}

TEST_F(Routing, APlainImageOnTopBlocksAndADisabledButtonDoesNotClick) {
    // The cover has an image but no button. It takes the press merely by being a raycast target,
    // and the press is not handed on to the buttons beneath.
    SceneObject* cover = Element(canvas, "Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    uitest::AddImage(cover);
    test.Frames(1);
    TapCentre();
    EXPECT_EQ(clicks.front + clicks.back, 0);

    // The cover has to go first, or it would take the press and the disabled button would never be
    // reached.
    cover->SetActive(false);
    front->GetComponent<Button>()->SetInteractable(false);
    TapCentre();
    EXPECT_EQ(clicks.front + clicks.back, 0) << "a disabled button still covers the one beneath";
    // The disabled colour shows as the image's tint: the image itself is white, so the grey at
    // half alpha comes from the button.
    EXPECT_EQ(front->GetComponent<Image>()->Tint(), Color(0.78f, 0.78f, 0.78f, 0.5f));
}

TEST_F(Routing, AReleaseAwayFromThePressedButtonDoesNotClick) {
    test.InputSource().PointerDown({540, 960});
    test.InputSource().PointerMove({100, 100});
    test.InputSource().PointerUp();
    // One frame for each of the three queued events. The release at (100, 100) lies outside both
    // buttons, so neither may count it.
    test.Frames(3);
    EXPECT_EQ(clicks.front + clicks.back, 0);
}

struct Listeners {
    Button* button = nullptr;
    std::vector<std::string> calls;
    // Removes the other listener while the event is still calling its listeners, the case in which
    // a list changed in place could skip or lose an entry.
    void First() {
        calls.push_back("first");
        button->OnClick().Remove(this, &Listeners::Second);
    }
    void Second() { calls.push_back("second"); }
};

TEST_F(Routing, AListenerRemovedDuringAClickStillHearsThatClickOnly) {
    Listeners l;
    l.button = front->GetComponent<Button>();
    l.button->OnClick().Add(&l, &Listeners::First);
    l.button->OnClick().Add(&l, &Listeners::Second);
    TapCentre();
    TapCentre();
    // The first tap calls both, although Second is removed midway; the second tap finds only
    // First. Calling Remove again for a listener already gone does no harm.
    EXPECT_EQ(l.calls, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_FALSE(l.button->OnClick().Contains(&l, &Listeners::Second));
    EXPECT_TRUE(l.button->OnClick().Contains(&l, &Listeners::First));
    EXPECT_EQ(clicks.front, 2) << "the other owner's listener is untouched";
}

// ---- scroll view ----

class ScrollList : public ::testing::Test {
protected:
    // The view covers y 100 to 1100 and shows 1000 of the content's 3000 units, so the list can
    // scroll from 0 to 2000. The row starts 100 below the content's top and is 200 tall, which
    // puts it at y 800 to 1000 on the screen while the list is at its start.
    ScrollList() : screen(1080, 1920) {
        SceneObject* canvas = uitest::MakeCanvas();
        SceneObject* view = Element(canvas, "View", {0, 0}, {1, 0}, {0, 100}, {0, 1000}, {0.5f, 0});
        uitest::AddImage(view);
        view->AddComponent<Mask>();
        scroll = view->AddComponent<ScrollRect>();
        SceneObject* contentObject = Element(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 3000}, {0.5f, 1});
        content = contentObject->GetComponent<RectTransform>();
        scroll->SetContent(content);
        SceneObject* row = Element(contentObject, "Row", {0, 1}, {1, 1}, {0, -100}, {0, 200}, {0.5f, 1});
        uitest::AddImage(row);
        // The first two arguments are the owner and a key that identify a listener given as a
        // lambda.
        row->AddComponent<Button>()->OnClick().Add(this, 0, [this] { ++rowClicks; });
        test.Frames(1);
    }
    // Splits the movement into equal steps, the last landing exactly on from + delta. A drag of
    // 400 in 10 frames moves 40 a frame. The press, the moves and the release make frames + 2
    // events, hence the number of frames run.
    void Drag(Vector2 from, Vector2 delta, int frames) {
        test.InputSource().PointerDown(from);
        for (int i = 1; i <= frames; ++i) test.InputSource().PointerMove(from + delta * (static_cast<float>(i) / static_cast<float>(frames)));
        test.InputSource().PointerUp();
        test.Frames(frames + 2);
    }

    testing_support::TestEngine test;
    uitest::ScreenSize screen;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int rowClicks = 0;
};

TEST_F(ScrollList, ADragScrollsInsteadOfClickingAndKeepsGoingAfterwards) {
    Drag({540, 1000}, {0, 400}, 10);
    EXPECT_EQ(rowClicks, 0);
    // Taken just after the release, so whatever movement follows comes from inertia and not from
    // the finger.
    const float released = content->AnchoredPosition().y;
    EXPECT_GT(released, 380.0f);
    test.Frames(10);
    EXPECT_GT(content->AnchoredPosition().y, released + 50) << "inertia carries the list on";
    const float later = content->AnchoredPosition().y;
    test.Frames(240);
    EXPECT_LT(scroll->Velocity().y, 1.0f) << "and slows it to a stop";
    // The end of the list is 3000 - 1000 = 2000; inertia must not leave it resting beyond that.
    EXPECT_LE(content->AnchoredPosition().y, 2000.01f);
    EXPECT_GE(content->AnchoredPosition().y, later);

    // A tap (a press with less than the drag threshold of movement) still clicks the row.
    content->SetAnchoredPosition({0, 0});
    // With the list back at its start, the row lies under y = 900 again, which the tap below
    // relies on.
    test.Frames(1);
    Drag({540, 900}, {0, 3}, 2);
    EXPECT_EQ(rowClicks, 1);
}

TEST_F(ScrollList, PastTheStartTheListStretchesAndSpringsBack) {
    // The list already stands at its start, so pulling down by 600 can only stretch it, giving a
    // negative position.
    Drag({540, 600}, {0, -600}, 10);
    const float stretched = content->AnchoredPosition().y;
    EXPECT_LT(stretched, -20.0f);
    EXPECT_GT(stretched, -600.0f) << "the finger moved further than the list: resistance";
    test.Frames(90);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollList, TheWheelScrollsWhatLiesUnderThePointer) {
    // The point is inside the view but below the row, which ends at y = 800. Hovering places the
    // pointer without a press, so the wheel alone moves the list.
    test.InputSource().Hover({540, 600});
    test.InputSource().Scroll({0, -2});
    test.Frames(1);
    // Two notches down move the content up by 120, which is 60 units a notch.
    EXPECT_NEAR(content->AnchoredPosition().y, 120.0f, 0.01f);
}

// ---- page control ----

class PageControl : public ::testing::Test {
protected:
    // The pager is as wide as the screen, so one page is 1080 units. Content and pages are created
    // with no width of their own, and it is left to the page control to size and place them.
    PageControl() : screen(1080, 1920) {
        SceneObject* canvas = uitest::MakeCanvas();
        SceneObject* view = Element(canvas, "Pager", {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 600});
        uitest::AddImage(view);
        view->AddComponent<Mask>();
        snap = view->AddComponent<HorizontalScrollSnap>();
        contentObject = Element(view, "Content", {0, 0}, {0, 1}, {0, 0}, {0, 0});
        content = contentObject->GetComponent<RectTransform>();
        snap->SetContent(content);
        for (int i = 0; i < 3; ++i) AddPage("Page" + std::to_string(i));
        // Records every page reported as settled. The tests compare the whole list, so a report
        // during setup, or one too many later, would fail them.
        snap->OnSelectionChangeEndEvent().Add(this, 0, [this](int page) { settled.push_back(page); });
        test.Frames(2);
    }
    // The page is created without a parent; AddChild is what puts it under the pager.
    SceneObject* AddPage(const std::string& name) {
        SceneObject* page = SceneObject::Create(name);
        uitest::Place(page, {0, 0}, {0, 1}, {0, 0}, {0, 0});
        uitest::AddImage(page);
        snap->AddChild(page);
        return page;
    }
    void Swipe(float dx, int frames) {
        test.InputSource().PointerDown({540, 960});
        for (int i = 1; i <= frames; ++i) test.InputSource().PointerMove({540 + dx * static_cast<float>(i) / static_cast<float>(frames), 960});
        test.InputSource().PointerUp();
        test.Frames(frames + 2);
        // Waits for the page to come to rest, but for 240 frames at most, so a pager that never
        // settles fails a check instead of hanging the test.
        for (int i = 0; i < 240 && !snap->IsSettled(); ++i) test.Frames(1);
    }

    testing_support::TestEngine test;
    uitest::ScreenSize screen;
    HorizontalScrollSnap* snap = nullptr;
    SceneObject* contentObject = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> settled;
};

TEST_F(PageControl, ASwipePastTheThresholdMovesOnePageAndReportsWhereItSettled) {
    ASSERT_EQ(snap->PageCount(), 3);
    Swipe(-400, 12);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(settled, std::vector<int>{1});
    // Page 1 is in view when the content has moved left by one page width.
    EXPECT_NEAR(content->AnchoredPosition().x, -1080.0f, 0.01f);

    // A short slow drag springs back to the same page, which is reported again.
    Swipe(-80, 30);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(settled, (std::vector<int>{1, 1}));

    Swipe(500, 12);
    Swipe(500, 12);  // there is no page before the first
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_EQ(settled, (std::vector<int>{1, 1, 0, 0}));
}

// Starts from page 2, where the content stands two page widths to the left. Emptying the pager
// must clear both the page number and that offset, or the new first page would lie off the screen.
TEST_F(PageControl, AfterAllPagesAreRemovedAndAddedAgainItShowsTheFirst) {
    Swipe(-400, 12);
    Swipe(-400, 12);
    ASSERT_EQ(snap->CurrentPage(), 2);
    std::vector<SceneObject*> removed;
    snap->RemoveAllChildren(removed);
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_EQ(snap->PageCount(), 0);
    // The removed pages are handed back alive and without a parent, so the caller can still use
    // them.
    for (SceneObject* page : removed) EXPECT_EQ(page->Parent(), nullptr);
    SceneObject* first = AddPage("New0");
    AddPage("New1");
    test.Frames(1);
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_EQ(snap->ChildObjects().front(), first);
    EXPECT_NEAR(first->GetComponent<RectTransform>()->ScreenRect().x, 0.0f, 0.01f) << "page 0 is the one in view";
}

// ---- controls ----

TEST(UiControls, SliderClampsAndReportsChanges) {
    testing_support::TestEngine test;
    SceneObject* canvas = uitest::MakeCanvas();
    SceneObject* o = Element(canvas, "Slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 40});
    auto* slider = o->AddComponent<Slider>();
    std::vector<float> values;
    slider->OnValueChanged().Add(&values, 0, [&values](float v) { values.push_back(v); });
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    slider->SetValue(3.0f);
    // Three calls give two reports: setting 0.25 again changes nothing, and 3 is clamped to 1
    // before it is reported.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

TEST(UiFonts, AMissingFamilyIsNamedInTheError) {
    std::string error;
    // Failure is a null result plus a message in error, which has to quote the family asked for.
    EXPECT_EQ(Font::Create("No Such Family", "Regular", {}, error), nullptr);
    EXPECT_NE(error.find("\"No Such Family\""), std::string::npos) << error;
    auto roboto = Font::Create("Roboto", "Medium", Font::DefaultFallbacks(), error);
    ASSERT_NE(roboto, nullptr) << error;
    EXPECT_EQ(roboto->Primary()->Family(), "Roboto");
    EXPECT_EQ(roboto->Primary()->Style(), "Medium");
    // The emoji is found through the default fallbacks; Roboto stays the primary face.
    EXPECT_TRUE(roboto->FaceFor(0x1F30A)->IsColor()) << "an emoji goes to the colour emoji face";
    EXPECT_EQ(roboto->FaceFor(0x10FFFD), roboto->Primary()) << "what no face has shows the primary's notdef";
}

TEST(UiText, WrapsAtSpacesAndRelaysOnlyWhenItsInputsChange) {
    testing_support::TestEngine test;
    uitest::ScreenSize screen(1080, 1920);
    SceneObject* canvas = uitest::MakeCanvas(0, false);
    SceneObject* o = Element(canvas, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("Live wallpapers that move with you");
    test.Frames(1);
    EXPECT_EQ(text->Metrics().lines, 2);
    EXPECT_LE(text->Metrics().width, 400.0f);
    // The count of layouts so far; the checks below compare against it, so the number of layouts
    // the first frame took does not matter.
    const auto layouts = text->Layouts();
    test.Frames(5);
    text->SetColor(Color(1, 0, 0, 1));
    test.Frames(1);
    EXPECT_EQ(text->Layouts(), layouts) << "steady frames and a colour change lay nothing out";
    text->SetText("Short");
    test.Frames(1);
    EXPECT_EQ(text->Layouts(), layouts + 1);
    EXPECT_EQ(text->Metrics().lines, 1);

    // Kerning from the font's tables pulls "AV" closer than its letters set apart.
    TextSettings settings;
    settings.font = Font::Default().get();
    settings.pixelSize = 64;
    settings.wrap = HorizontalWrapMode::Overflow;
    const float pair = TextGenerator::Measure("AV", settings).width;
    // The margin of one pixel makes sure that real kerning is seen and not a rounding difference.
    EXPECT_LT(pair, TextGenerator::Measure("A", settings).width + TextGenerator::Measure("V", settings).width - 1.0f);

    // Invalid UTF-8 reads as replacement characters, one per bad byte.
    std::vector<std::uint32_t> cps;
    // C3 opens a two-byte sequence, but 28 cannot continue it. Only C3 is replaced, and 28 is read
    // again as an opening bracket; the last four bytes are a valid emoji.
    TextGenerator::DecodeUtf8(std::string("a\xC3\x28\xF0\x9F\x8C\x8A"), cps);
    EXPECT_EQ(cps, (std::vector<std::uint32_t>{'a', 0xFFFD, '(', 0x1F30A}));
}


// Text past its rectangle's height: only whole lines are shown, and when text is left over the last of
// them ends in an ellipsis inside the rectangle's width; with Overflow every line is laid out.
TEST(UiText, TextPastItsRectangleEndsInAnEllipsisOnItsLastWholeLine) {
    testing_support::TestEngine test;
    const std::string headline = "Summer Sale: up to 70% off headphones, speakers and soundbars this week";
    TextSettings base;
    base.font = Font::Default().get();
    base.pixelSize = 40;
    base.vertical = VerticalWrapMode::Truncate;
    std::vector<PlacedGlyph> mark;
    // Lays out an ellipsis alone to learn its place in the glyph atlas. The cases share this font
    // and size, so a final glyph with the same atlas place is the ellipsis.
    TextGenerator::Generate("\u2026", base, mark);
    ASSERT_EQ(mark.size(), 1u);
    const float line = TextGenerator::Measure("A", base).height;  // one line, ascender to descender

    struct Case {
        const char* name;
        std::string text;
        float width, height;
        VerticalWrapMode vertical;
        int lines;
        bool truncated;
    };
    // At a width of 520 the headline needs three lines. Room for 2.2 lines shows two whole ones,
    // and room for 1.2 shows one; half a line still shows one, so text never vanishes altogether.
    const std::vector<Case> cases = {
        {"a headline in two lines' room", headline, 520, line * 2.2f, VerticalWrapMode::Truncate, 2, true},
        {"room for all of it", headline, 520, 1000, VerticalWrapMode::Truncate, 3, false},
        {"less room than one line keeps one", headline, 520, line * 0.5f, VerticalWrapMode::Truncate, 1, true},
        {"a word longer than the last line", "Unbelievablyhugeheadphonesdeal", 300, line, VerticalWrapMode::Truncate, 1, true},
        {"overflow lays out every line", headline, 520, line * 2.2f, VerticalWrapMode::Overflow, 3, false},
        {"a paragraph left over", "First line\nSecond line", 520, line * 1.2f, VerticalWrapMode::Truncate, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSettings s = base;
        s.width = c.width;
        s.height = c.height;
        s.vertical = c.vertical;
        std::vector<PlacedGlyph> glyphs;
        const TextMetrics m = TextGenerator::Generate(c.text, s, glyphs);
        EXPECT_EQ(m.lines, c.lines);
        EXPECT_EQ(m.truncated, c.truncated);
        // Stops here when there are no glyphs, since back() on an empty vector is undefined.
        ASSERT_FALSE(glyphs.empty());
        const PlacedGlyph& last = glyphs.back();
        const bool endsInMark = last.glyph.atlasX == mark[0].glyph.atlasX && last.glyph.atlasY == mark[0].glyph.atlasY;
        EXPECT_EQ(endsInMark, c.truncated) << "the ellipsis ends the text exactly when some was left out";
        for (const PlacedGlyph& g : glyphs) {
            EXPECT_LE(g.x + g.width, c.width + 1.0f) << "no glyph past the rectangle's right edge";
            // Glyph positions count up from the rectangle's bottom. The half-line case is left out
            // because its one line cannot fit, and so are the cases that were not truncated.
            if (c.truncated && c.height >= line) {
                EXPECT_GE(g.y, -1.0f) << "no sliver of a line below the rectangle";
            }
        }
    }
}

TEST(UiImage, NineSlicesKeepTheirCornersWhileTheMiddleStretches) {
    testing_support::TestEngine test;
    uitest::ScreenSize screen(1080, 1920);
    SceneObject* canvas = uitest::MakeCanvas(0, false);
    SceneObject* o = Element(canvas, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300});
    auto* image = uitest::AddImage(o);
    // Borders of 40 on a 96 pixel texture leave a middle of 16, the only part that may stretch in
    // both directions.
    image->SetSprite(std::make_shared<Sprite>(std::make_shared<engine::Texture2D>(96, 96), engine::Vector4(40.0f)));
    image->SetType(ImageType::Sliced);
    const auto& quads = image->Geometry({600, 300}, 1.0f);
    // Nine slices of four corners each. In a quad, index 0 is the lower left corner and index 2
    // the one opposite.
    ASSERT_EQ(quads.size(), 9u * 4u);
    EXPECT_EQ(quads[0].position, Vector2(0, 0));
    EXPECT_EQ(quads[2].position, Vector2(40, 40)) << "the corner keeps its 40 pixels";
    EXPECT_NEAR(quads[2].uv.x, 40.0f / 96.0f, 1e-6f);
    const auto& small = image->Geometry({60, 300}, 1.0f);
    // The borders need 40 + 40 = 80 but only 60 is there, so the factor is 60 / 80 = 0.75 and 40
    // becomes 30. The height has room enough, yet shrinks by the same factor and keeps the
    // corner's shape.
    EXPECT_EQ(small[2].position, Vector2(30, 30)) << "narrower than both borders: all shrink by one factor";
}

// ---- immediate-mode GUI ----

class GuiButtons : public engine::Behaviour {
public:
    int presses = 0, frames = 0;
    // Starting at (10, 10), the label takes 50 units of height, so the button spans 60 to 140 from
    // the top and 10 to 210 across. Button returns true only in the pass that sees the release
    // over it, so presses counts clicks and not frames held.
    void OnGUI() override {
        ++frames;
        GUILayout::BeginVertical(10, 10);
        GUILayout::Label("FPS:60", 300, 50);
        if (GUILayout::Button("High", 200, 80)) ++presses;
        GUILayout::EndVertical();
    }
};

TEST(UiGui, AButtonIsTrueOnTheReleaseOverItOnly) {
    testing_support::TestEngine test;
    uitest::ScreenSize screen(1080, 1920);
    auto* gui = SceneObject::Create("Gui")->AddComponent<GuiButtons>();
    // The button is at y 60..140 from the top: 1920 - 100 from the bottom.
    test.InputSource().PointerDown({100, 1820});
    test.Frames(2);
    EXPECT_EQ(gui->presses, 0) << "held, not yet released";
    test.InputSource().PointerUp();
    test.Frames(1);
    EXPECT_EQ(gui->presses, 1);
    test.InputSource().PointerDown({100, 1820});
    // The press starts on the button and ends far from it, so neither a press alone nor a release
    // elsewhere may count.
    test.InputSource().PointerMove({600, 400});
    test.InputSource().PointerUp();
    test.Frames(3);
    EXPECT_EQ(gui->presses, 1) << "released elsewhere";
    EXPECT_FALSE(GUI::DrawList().Empty()) << "the pass drew its label and button";
}

}  // namespace

namespace {

// Animation clips reach UI properties by name once and then by index every frame.
TEST(UiAnimation, ElementsExposeTheirPropertiesToClips) {
    testing_support::TestEngine test;
    SceneObject* canvas = uitest::MakeCanvas(0, false);
    SceneObject* o = Element(canvas, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* image = uitest::AddImage(o, Color(1, 1, 1, 1));
    auto* rt = o->GetComponent<RectTransform>();
    auto* group = o->AddComponent<CanvasGroup>();
    engine::AnimationTarget* targets[] = {image, rt, group};
    const char* properties[] = {"color.a", "anchoredPosition.y", "alpha"};
    const float values[] = {0.25f, -40.0f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        // The name is looked up once for an index, and a negative index means the property does
        // not exist. Every later read and write uses the index alone.
        const int index = targets[i]->AnimatedPropertyIndex(properties[i]);
        ASSERT_GE(index, 0) << properties[i];
        targets[i]->SetAnimatedProperty(index, values[i]);
        EXPECT_FLOAT_EQ(targets[i]->GetAnimatedProperty(index), values[i]) << properties[i];
        EXPECT_EQ(targets[i]->AnimatedPropertyIndex("no.such"), -1);
    }
    // Reads the values through the components' own getters, to show that writing by index changed
    // the real properties.
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, -40.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    // Read after the colour was set but before any frame, so the next frame's rebuild is the one
    // being counted.
    const auto before = image->Rebuilds();
    test.Frames(1);
    EXPECT_EQ(image->Rebuilds(), before + 1) << "a colour set by a clip rebuilds the geometry once";
    // Index 3 is taken to be color.a, and 0.25 is the value the loop already stored, so nothing
    // has changed and the geometry must be kept.
    image->SetAnimatedProperty(3, 0.25f);
    test.Frames(1);
    EXPECT_EQ(image->Rebuilds(), before + 1) << "the same value again changes nothing";
}

}  // namespace
