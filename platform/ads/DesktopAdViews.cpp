/*
 * Builds the ad views from a creative, using small helpers that create an object, place its
 * rectangle and add a graphic to it. Both builders begin with Root, which makes an inactive
 * canvas, then add their children and end with Shown, which activates the finished tree. Lengths
 * are in units of a screen 1080 wide, which the canvas scaler turns into pixels. The close button
 * does no more than call onClose, so removing the interstitial is left to whoever holds the
 * returned root.
 */
#include "platform/ads/DesktopAdViews.h"

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "platform/ads/NativeAdCreative.h"

namespace platform {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

// The parse results are dereferenced unchecked during static initialisation, so each literal must
// be a valid colour.
const Color INK = *Color::Parse("#202124");
const Color GREY = *Color::Parse("#5F6368");
const Color BLUE = *Color::Parse("#3662E9");
const Color BADGE = *Color::Parse("#FBBC04");

// Sprites and fonts come from the content folder when it has them; plain boxes and the default
// font otherwise, so the views work on any content.
std::shared_ptr<const ui::Sprite> SpriteOf(const char* path) {
    return engine::AssetDatabase::Instance().Load<ui::Sprite>(path);
}

// Falls back to the default font, so AddText always has a font to set, whereas a missing sprite
// stays null and AddImage checks for it.
std::shared_ptr<const ui::Font> FontOf(const char* path) {
    auto font = engine::AssetDatabase::Instance().Load<ui::Font>(path);
    return font ? font : ui::Font::Default();
}

// The anchors are fractions of the parent with (0, 0) at the bottom left. Where both anchors agree
// on an axis, size is the plain length; where they differ, size is added to the stretch between
// them, so {-96, 132} across a 960 wide parent gives a box 864 by 132.
SceneObject* Element(SceneObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 position, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return o;
}

// A box below the parent's top-left corner.
SceneObject* TopLeft(SceneObject* parent, const char* name, float x, float y, float w, float h) {
    // Callers give y as a distance downwards; it is negated because anchored positions grow
    // upwards.
    return Element(parent, name, {0, 1}, {0, 1}, {0, 1}, {x, -y}, {w, h});
}

// Stretches over the whole parent. An inset comes off both sides, hence the factor of two: an
// inset of 10 in a 100 by 50 parent leaves 80 by 30.
SceneObject* Fill(SceneObject* parent, const char* name, float inset = 0) {
    return Element(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

// With raycast true the box takes the taps that land on it. A null or missing sprite leaves a
// plain box of the given colour; one that is found is drawn sliced, so that its corners keep their
// shape at any box size.
ui::Image* AddImage(SceneObject* o, const Color& color, const char* sprite, bool raycast) {
    auto* image = o->AddComponent<ui::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    if (sprite) {
        if (auto s = SpriteOf(sprite)) {
            image->SetSprite(s);
            image->SetType(ui::ImageType::Sliced);
        }
    }
    return image;
}

ui::Text* AddText(SceneObject* o, const std::string& value, float size, const Color& color, const char* font,
                  ui::TextAnchor alignment, ui::HorizontalWrapMode wrap = ui::HorizontalWrapMode::Wrap) {
    auto* text = o->AddComponent<ui::Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetFont(FontOf(font));
    text->SetAlignment(alignment);
    text->SetWrap(wrap);
    // Text never takes taps, so that a tap on a label goes to the box behind it, as the close
    // button needs.
    text->SetRaycastTarget(false);
    return text;
}

void AddRawImage(SceneObject* o, const std::shared_ptr<engine::Texture2D>& texture) {
    auto* raw = o->AddComponent<ui::RawImage>();
    raw->SetTexture(texture);
    raw->SetRaycastTarget(false);
}

// Clips its children to its box (a long headline keeps to its lines).
SceneObject* Clip(SceneObject* o) {
    // The mask takes its shape from a graphic on the same object, so a transparent image is added
    // first and then kept from being drawn.
    AddImage(o, Color(1, 1, 1, 0), nullptr, false);
    o->AddComponent<ui::Mask>()->SetShowMaskGraphic(false);
    return o;
}

SceneObject* Badge(SceneObject* parent, float x, float y, float w, float h, float fontSize) {
    SceneObject* badge = TopLeft(parent, "AdBadge", x, y, w, h);
    AddImage(badge, BADGE, "sprites/Pill.json", false);
    AddText(Fill(badge, "Label"), "Ad", fontSize, INK, "fonts/RobotoBold.json", ui::TextAnchor::MiddleCenter,
            ui::HorizontalWrapMode::Overflow);
    return badge;
}

// Made inactive and shown once whole (Shown): a canvas takes its place among the others when it is
// enabled, so its sorting order must be set by then.
SceneObject* Root(const char* name, int sortingOrder) {
    // The object is deactivated before any component is added, so the canvas is not enabled until
    // Shown, when its sorting order is set.
    SceneObject* root = SceneObject::Create(name);
    root->SetActive(false);
    if (auto* scenes = engine::SceneManager::Current()) scenes->DontDestroyOnLoad(root);
    root->AddComponent<ui::RectTransform>();
    root->AddComponent<ui::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<ui::CanvasScaler>();
    scaler->SetReferenceResolution({DesktopAdViews::REFERENCE_WIDTH, 1920});
    // Matching by width alone makes the screen 1080 units wide whatever its height; Banner and
    // DesktopAdsHelper::CloseButtonRect rely on this when they convert between pixels and units.
    scaler->SetMatchWidthOrHeight(0);
    return root;
}

SceneObject* Shown(SceneObject* root) {
    root->SetActive(true);
    return root;
}

// An empty text counts as missing, so a creative with an empty call to action still gets a
// labelled button.
std::string TextOr(const std::optional<std::string>& text, const char* fallback) {
    return text && !text->empty() ? *text : std::string(fallback);
}

}  // namespace

SceneObject* DesktopAdViews::Interstitial(const NativeAdCreative& creative, std::function<void()> onClose) {
    SceneObject* root = Root("Interstitial", INTERSTITIAL_SORTING_ORDER);
    // The event system sits on the root, so it goes away when the interstitial is destroyed. It is
    // added before Shown and therefore becomes active together with the button that needs it.
    if (ui::EventSystem::EnabledCount() == 0) root->AddComponent<ui::EventSystem>();
    // The backdrop takes every tap that misses the close button: nothing reaches the app beneath.
    AddImage(Fill(root, "Backdrop"), *Color::Parse("#0E0F13F5"), nullptr, true);

    SceneObject* card = Element(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {960, 1180});
    AddImage(card, Color::White(), "sprites/Card.json", true);
    // The image is optional: without one the top 503 units of the card stay white and the parts
    // below keep their places.
    if (!creative.images.empty()) {
        SceneObject* frame = Clip(TopLeft(card, "ImageFrame", 0, 0, 960, 503));
        AddRawImage(Fill(frame, "Image"), creative.images[0]);
    }
    // The headline starts at the card's 48 unit margin, or after the icon at 48 + 144 + 32 = 224.
    // Its width of 960 - textX - 48 keeps the same margin on the right: 864 units without an icon,
    // 688 with one.
    float textX = 48;
    if (creative.icon) {
        AddRawImage(TopLeft(card, "Icon", 48, 551, 144, 144), creative.icon);
        textX = 224;
    }
    SceneObject* headline = Clip(TopLeft(card, "HeadlineClip", textX, 551, 960 - textX - 48, 112));
    AddText(Fill(headline, "Headline"), TextOr(creative.headline, ""), 44, INK, "fonts/RobotoBold.json",
            ui::TextAnchor::MiddleLeft);
    if (creative.body)
        AddText(TopLeft(card, "Body", 48, 735, 864, 190), *creative.body, 36, GREY, "fonts/Roboto.json",
                ui::TextAnchor::UpperLeft);
    // Anchored to the card's bottom edge, 48 units up and 132 high, so its top is 1000 units below
    // the card's top, clear of the body, which ends at 735 + 190 = 925. It takes no taps and has
    // no click handler.
    SceneObject* cta = Element(card, "Cta", {0, 0}, {1, 0}, {0.5f, 0}, {0, 48}, {-96, 132});
    AddImage(cta, BLUE, "sprites/Pill.json", false);
    AddText(Fill(cta, "Label"), TextOr(creative.callToAction, "Learn more"), 44, Color::White(), "fonts/RobotoMedium.json",
            ui::TextAnchor::MiddleCenter, ui::HorizontalWrapMode::Overflow);

    Badge(root, 32, 48, 72, 44, 28);
    // Placed with the constants that DesktopAdsHelper::CloseButtonRect also uses, so that the
    // reported area and the drawn button agree. Changing the anchor or pivot here means changing
    // the calculation there.
    SceneObject* close = Element(root, "Close", {1, 1}, {1, 1}, {1, 1}, {-CLOSE_MARGIN, -CLOSE_MARGIN}, {CLOSE_SIZE, CLOSE_SIZE});
    AddImage(close, Color(1, 1, 1, 0.22f), "sprites/Circle.json", true);
    AddText(Fill(close, "Cross"), "\u2715", 44, Color::White(), "fonts/RobotoMedium.json", ui::TextAnchor::MiddleCenter,
            ui::HorizontalWrapMode::Overflow);
    auto* button = close->AddComponent<ui::Button>();
    // The handler is registered with the root as its owner, and onClose is moved in because this
    // is its last use.
    button->OnClick().Add(root, 0, std::move(onClose));
    return Shown(root);
}

SceneObject* DesktopAdViews::Banner(const NativeAdCreative& creative, float heightPixels) {
    SceneObject* root = Root("Banner", BANNER_SORTING_ORDER);
    // Undoes the canvas scaling so that the strip comes out at heightPixels on screen: 200 pixels
    // on a 1440 wide screen is a scale of 1.333 and a height of 150 units. A screen width of zero
    // would divide by zero, so the scale then counts as 1.
    const float scale = static_cast<float>(engine::Screen::Width()) / REFERENCE_WIDTH;
    const float h = heightPixels / (scale > 0 ? scale : 1.0f);
    SceneObject* strip = Element(root, "Strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, h});
    AddImage(strip, Color::White(), nullptr, true);
    AddImage(Element(strip, "Rule", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2}), *Color::Parse("#DADCE0"), nullptr, false);
    // All parts are proportions of the strip's height. With h = 150, pad is 18 and the icon is 114
    // square, which moves x from 18 to 150 for the badge and headline; without an icon they start
    // at 18.
    const float pad = h * 0.12f;
    const float iconSize = h - 2 * pad;
    float x = pad;
    if (creative.icon) {
        AddRawImage(TopLeft(strip, "Icon", x, pad, iconSize, iconSize), creative.icon);
        x += iconSize + pad;
    }
    const float ctaWidth = h * 1.2f;
    const float badgeHeight = h * 0.22f;
    Badge(strip, x, pad, h * 0.34f, badgeHeight, h * 0.15f);
    // The headline goes below the badge. With h = 150 the badge is 33 high, so the text starts at
    // 18 + 33 + 7.2 = 58.2 and has 73.8 units down to the bottom padding.
    const float textTop = pad + badgeHeight + pad * 0.4f;
    // The width is relative to the strip: it gives up x on the left, and on the right the button,
    // its padding and one more pad as a gap. With h = 150 and an icon, a 1080 wide strip leaves
    // 1080 - 150 - 180 - 36 = 714 units.
    SceneObject* headline = Clip(Element(strip, "HeadlineClip", {0, 1}, {1, 1}, {0, 1}, {x, -textTop},
                                         {-x - ctaWidth - 2 * pad, h - textTop - pad}));
    AddText(Fill(headline, "Headline"), TextOr(creative.headline, ""), h * 0.15f, INK, "fonts/RobotoMedium.json",
            ui::TextAnchor::UpperLeft);
    SceneObject* cta = Element(strip, "Cta", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-pad, 0}, {ctaWidth, h * 0.44f});
    AddImage(cta, BLUE, "sprites/Pill.json", false);
    AddText(Fill(cta, "Label"), TextOr(creative.callToAction, "Open"), h * 0.17f, Color::White(), "fonts/RobotoMedium.json",
            ui::TextAnchor::MiddleCenter, ui::HorizontalWrapMode::Overflow);
    return Shown(root);
}

}  // namespace platform
