#include "app/ads/NativeAdLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr float SLACK = 1.0f;  // canvas units two edges may differ by and still meet

// The part's ancestor just under the card: the box the template placed (a clip around a text).
engine::SceneObject* BoxOf(engine::SceneObject* card, engine::SceneObject* part) {
    if (!card || !part) return nullptr;
    while (part->Parent() && part->Parent() != card) part = part->Parent();
    return part->Parent() == card ? part : nullptr;
}

engine::ui::TextAnchor Middle(engine::ui::TextAnchor a) {
    using engine::ui::TextAnchor;
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::LowerLeft: return TextAnchor::MiddleLeft;
        case TextAnchor::UpperCenter: case TextAnchor::LowerCenter: return TextAnchor::MiddleCenter;
        case TextAnchor::UpperRight: case TextAnchor::LowerRight: return TextAnchor::MiddleRight;
        default: return a;
    }
}

}  // namespace

NativeAdLayout::Saved NativeAdLayout::Save(engine::SceneObject* o) {
    Saved s;
    if (!o) return s;
    s.rect = o->GetComponent<engine::ui::RectTransform>();
    if (s.rect) {
        s.position = s.rect->AnchoredPosition();
        s.size = s.rect->SizeDelta();
    }
    return s;
}

void NativeAdLayout::Restore(const Saved& s) {
    if (!s.rect) return;
    s.rect->SetAnchoredPosition(s.position);
    s.rect->SetSizeDelta(s.size);
}

bool NativeAdLayout::EdgesOf(const engine::ui::RectTransform& r, Edges& out) {
    // Known without the card's size only for a box hung from the card's left and top edges whose
    // width is its own or that grows to the right of its pivot.
    const engine::Vector2 amin = r.AnchorMin(), amax = r.AnchorMax(), pivot = r.Pivot();
    const engine::Vector2 pos = r.AnchoredPosition(), size = r.SizeDelta();
    if (amin.x != 0.0f || amin.y != 1.0f || amax.y != 1.0f) return false;
    if (amax.x != 0.0f && pivot.x != 0.0f) return false;
    out.left = pos.x - pivot.x * size.x;
    out.right = amax.x == 0.0f ? out.left + size.x : INFINITY;
    out.top = pos.y + (1.0f - pivot.y) * size.y;
    out.bottom = out.top - size.y;
    return true;
}

void NativeAdLayout::MoveLeftEdge(engine::ui::RectTransform& r, float by) {
    // The right edge stays where it is.
    r.SetSizeDelta(r.SizeDelta() + engine::Vector2(by, 0));
    r.SetAnchoredPosition(r.AnchoredPosition() - engine::Vector2(by * (1.0f - r.Pivot().x), 0));
}

void NativeAdLayout::GrowDown(engine::ui::RectTransform& r, float by) {
    // The top edge stays where it is.
    r.SetSizeDelta(r.SizeDelta() + engine::Vector2(0, by));
    r.SetAnchoredPosition(r.AnchoredPosition() - engine::Vector2(0, by * (1.0f - r.Pivot().y)));
}

void NativeAdLayout::Capture(engine::SceneObject* cardObj, engine::SceneObject* iconObj, engine::ui::Text* headlineObj,
                             engine::SceneObject* bodyObj) {
    cardObject = cardObj;
    card = Save(cardObj);
    icon = Save(BoxOf(cardObj, iconObj));
    headline = headlineObj;
    engine::SceneObject* headlineObject = headlineObj ? headlineObj->GetSceneObject() : nullptr;
    headlineBox = Save(BoxOf(cardObj, headlineObject));
    headlineText = headlineBox.rect && headlineObject != headlineBox.rect->GetSceneObject() ? Save(headlineObject) : Saved{};
    if (headline) headlineAlignment = headline->Alignment();
    bodyBox = Save(BoxOf(cardObj, bodyObj));
    captured = true;
}

void NativeAdLayout::Arrange(bool hasIcon, bool hasBody) {
    if (!captured) return;
    for (const Saved* s : {&card, &icon, &headlineBox, &headlineText, &bodyBox}) Restore(*s);
    if (headline) headline->SetAlignment(headlineAlignment);
    if (!hasIcon) CloseUpIcon();
    if (!hasBody) CloseUpBody();
}

void NativeAdLayout::CloseUpIcon() {
    Edges iconEdges;
    if (!icon.rect || !EdgesOf(*icon.rect, iconEdges)) return;
    for (const Saved* text : {&headlineBox, &bodyBox}) {
        Edges e;
        if (!text->rect || !EdgesOf(*text->rect, e)) continue;
        const bool beside = e.left >= iconEdges.right - SLACK && e.top > iconEdges.bottom && e.bottom < iconEdges.top;
        if (beside) MoveLeftEdge(*text->rect, e.left - iconEdges.left);
    }
}

void NativeAdLayout::CloseUpBody() {
    Edges body, head;
    if (!bodyBox.rect || !EdgesOf(*bodyBox.rect, body)) return;
    const bool headlineKnown = headlineBox.rect && EdgesOf(*headlineBox.rect, head);
    if (headlineKnown && std::fabs(body.left - head.left) <= SLACK && body.top <= head.bottom + SLACK) {
        // The body sits under the headline in one column: the headline takes the column, centred.
        const float by = head.bottom - body.bottom;
        GrowDown(*headlineBox.rect, by);
        if (headlineText.rect) GrowDown(*headlineText.rect, by);
        if (headline) headline->SetAlignment(Middle(headlineAlignment));
        return;
    }
    // A strip of its own: the card gives it up with the gap above it, when nothing hung from the top
    // lies below it and the card's height is its own.
    if (!card.rect || card.rect->AnchorMin().y != card.rect->AnchorMax().y || !cardObject) return;
    float above = -INFINITY;
    for (const auto& child : cardObject->Children()) {
        auto* r = child->GetComponent<engine::ui::RectTransform>();
        if (!r || r == bodyBox.rect || !child->ActiveSelf()) continue;
        Edges e;
        if (!EdgesOf(*r, e)) continue;
        if (e.top < body.top - SLACK) return;
        if (e.bottom >= body.top - SLACK) above = std::max(above, e.bottom);
    }
    if (above == -INFINITY) return;
    const float gap = above - body.top;
    const float by = body.top - body.bottom + gap;
    card.rect->SetSizeDelta(card.rect->SizeDelta() - engine::Vector2(0, by));
}

}  // namespace app
