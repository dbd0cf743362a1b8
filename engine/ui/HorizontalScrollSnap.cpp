/*
 * Moves a strip of pages by changing the x of its content. While a drag lasts, OnDrag writes that
 * position directly; on release OnEndDrag picks a page and passes it to GoToScreen, which only
 * records the target and sets moving. LateUpdate does the easing and raises the end event. A drag
 * holds back the easing even if GoToScreen is called during it.
 */
#include "engine/ui/HorizontalScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine::ui {

PELLAR_COMPONENT(HorizontalScrollSnap) {
    t.Field("content", &HorizontalScrollSnap::content);
    t.Field("distanceThreshold", &HorizontalScrollSnap::distanceThreshold);
    t.Field("velocityThreshold", &HorizontalScrollSnap::velocityThreshold);
    t.Field("snapSpeed", &HorizontalScrollSnap::snapSpeed);
}

// Copies the settings only; the current page, drag state and page list start at their defaults.
HorizontalScrollSnap::HorizontalScrollSnap(const HorizontalScrollSnap& o)
    : Behaviour(o), PointerHandler(o), content(o.content), distanceThreshold(o.distanceThreshold),
      velocityThreshold(o.velocityThreshold), snapSpeed(o.snapSpeed) {}

float HorizontalScrollSnap::PageWidth() const {
    const RectTransform* own = GetSceneObject() ? GetSceneObject()->GetComponent<RectTransform>() : nullptr;
    return own ? own->CanvasRect().width : 0.0f;
}

// Rebuilds one shared vector on every call, and PageCount calls it too, so a returned reference
// changes with the next call. Children waiting to be destroyed are skipped, which closes their gap
// in the page order at once.
const std::vector<SceneObject*>& HorizontalScrollSnap::ChildObjects() {
    pages.clear();
    if (RectTransform* c = ContentRect()) {
        for (const auto& child : c->GetSceneObject()->Children())
            if (!child->IsDestroyPending()) pages.push_back(child.get());
    }
    return pages;
}

int HorizontalScrollSnap::PageCount() { return static_cast<int>(ChildObjects().size()); }

void HorizontalScrollSnap::SetContentX(float x) {
    if (RectTransform* c = ContentRect()) c->SetAnchoredPosition({x, c->AnchoredPosition().y});
}

void HorizontalScrollSnap::RemoveAllChildren(std::vector<SceneObject*>& removed) {
    // Copied before reparenting, since that changes the child list the pages are gathered from.
    removed = ChildObjects();
    for (SceneObject* page : removed) page->SetParent(nullptr, false);
    pages.clear();
    currentPage = 0;
    moving = dragging = false;
    SetContentX(0);
}

void HorizontalScrollSnap::AddChild(SceneObject* page) {
    RectTransform* c = ContentRect();
    if (!page || !c) return;
    page->SetParent(c->GetSceneObject(), false);
    LayoutPages();
}

void HorizontalScrollSnap::LayoutPages() {
    RectTransform* c = ContentRect();
    if (!c) return;
    const float w = PageWidth();
    const auto& list = ChildObjects();
    // The content spans all pages from the left edge; each page fills one page width.
    c->SetAnchorMin({0, 0});
    c->SetAnchorMax({0, 1});
    c->SetPivot({0, 0.5f});
    // With the anchors and pivot on the left edge, content x 0 shows page 0. A zero height delta
    // keeps the height of the parent.
    c->SetSizeDelta({w * static_cast<float>(list.size()), 0});
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* rt = list[i]->GetComponent<RectTransform>();
        // A child without a RectTransform is not placed but still counts as a page, so its slot
        // stays blank.
        if (!rt) continue;
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 0.5f});
        rt->SetSizeDelta({w, 0});
        rt->SetAnchoredPosition({w * static_cast<float>(i), 0});
    }
}

void HorizontalScrollSnap::GoToScreen(int page) {
    const int n = PageCount();
    if (n == 0) return;
    // Choosing the page already shown also sets moving, so a swipe that springs back ends with the
    // event as well.
    currentPage = std::clamp(page, 0, n - 1);
    moving = true;
}

void HorizontalScrollSnap::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = ContentRect();
    if (!c) return;
    dragging = true;
    // Stops a running ease, so the drag picks the content up wherever it is.
    moving = false;
    dragStartX = c->AnchoredPosition().x;
    const float scale = c->Scale() > 0 ? c->Scale() : 1.0f;
    // Pointer positions are divided by the canvas scale to match the units of anchored positions.
    dragStartPointer = data.position.x / scale;
    dragStartTime = data.time;
}

void HorizontalScrollSnap::OnDrag(const PointerEventData& data) {
    RectTransform* c = ContentRect();
    if (!dragging || !c) return;
    const float scale = c->Scale() > 0 ? c->Scale() : 1.0f;
    float x = dragStartX + data.position.x / scale - dragStartPointer;
    // Past the first or last page the pages follow the finger at a third of its speed.
    const float w = PageWidth();
    // Three pages of 400 give a lower limit of -800. Dragging to -890 then shows -800 - 90 / 3 =
    // -830.
    const float minX = -w * static_cast<float>(std::max(0, PageCount() - 1));
    if (x > 0) x /= 3;
    else if (x < minX) x = minX + (x - minX) / 3;
    SetContentX(x);
}

void HorizontalScrollSnap::OnEndDrag(const PointerEventData& data) {
    RectTransform* c = ContentRect();
    if (!dragging || !c) return;
    dragging = false;
    const float scale = c->Scale() > 0 ? c->Scale() : 1.0f;
    const float moved = data.position.x / scale - dragStartPointer;
    // The floor keeps the division finite when a drag begins and ends at the same time.
    const float seconds = std::max(1e-3f, data.time - dragStartTime);
    const float speed = moved / seconds;
    const float w = PageWidth();
    int target = currentPage;
    // Dragging left brings in the next page. With pages of 400 and a threshold of 0.2, a move of
    // -90 passes -80 and advances. Speed is the average over the whole drag, and GoToScreen clamps
    // a target past either end.
    if (moved < -distanceThreshold * w || speed < -velocityThreshold) target = currentPage + 1;
    else if (moved > distanceThreshold * w || speed > velocityThreshold) target = currentPage - 1;
    GoToScreen(target);
}

void HorizontalScrollSnap::LateUpdate() {
    // Runs every frame before the easing, so added pages and a changed width are in place first.
    // It leaves the content's position alone.
    LayoutPages();
    RectTransform* c = ContentRect();
    if (!c || dragging || !moving) return;
    const float target = -PageWidth() * static_cast<float>(currentPage);
    const float x = c->AnchoredPosition().x;
    const float dt = Time::UnscaledDeltaTime();
    // Covers a share of the remaining distance: at speed 12, a frame of 0.02 seconds covers 24
    // percent. The cap at 1 stops a long frame from overshooting.
    float next = x + (target - x) * std::min(1.0f, dt * snapSpeed);
    // Easing alone only creeps closer, so the last half unit is jumped, which also makes the
    // equality test below exact.
    if (std::fabs(target - next) < 0.5f) next = target;
    SetContentX(next);
    if (next == target) {
        // Cleared before the event, so a listener that calls GoToScreen starts a new move that is
        // not cancelled here.
        moving = false;
        onSelectionChangeEnd.Invoke(currentPage);
    }
}

}  // namespace engine::ui
