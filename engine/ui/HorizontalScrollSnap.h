#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// The scroll-snap page control: a horizontal scroller whose pages (the children of its content,
// each as wide as its own rectangle) snap to whole pages. A swipe moves one page when it went
// further than distanceThreshold (a fraction of the page) or was faster than velocityThreshold
// (canvas units a second), else the page springs back; the move eases in at snapSpeed, and when it
// settles the selection-change-end event reports the page it settled on. Page i shows at content
// position -i * page width.
class HorizontalScrollSnap : public Behaviour, public PointerHandler {
public:
    HorizontalScrollSnap() = default;
    HorizontalScrollSnap(const HorizontalScrollSnap& other);  // listeners stay with the original

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* rt) { content = rt; }
    // Takes every page out (they become roots of the scene, still active) and hands them back;
    // the control then shows its first page.
    void RemoveAllChildren(std::vector<SceneObject*>& removed);
    // Adds a page at the end.
    void AddChild(SceneObject* page);
    const std::vector<SceneObject*>& ChildObjects();
    int PageCount();
    int CurrentPage() const { return currentPage; }
    // Moves to a page (clamped), easing there; the end event follows when it settles.
    void GoToScreen(int page);
    Event<int>& OnSelectionChangeEndEvent() { return onSelectionChangeEnd; }
    bool IsSettled() const { return !moving && !dragging; }

    bool TakesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void LateUpdate() override;

private:
    PELLAR_FIELDS_FRIEND(HorizontalScrollSnap);
    RectTransform* ContentRect() const { return content.Get(); }
    float PageWidth() const;
    void LayoutPages();
    void SetContentX(float x);

    Ref<RectTransform> content;
    float distanceThreshold = 0.2f;
    float velocityThreshold = 1200.0f;
    float snapSpeed = 12.0f;

    int currentPage = 0;
    bool dragging = false, moving = false;
    float dragStartX = 0, dragStartPointer = 0, dragStartTime = 0;
    std::vector<SceneObject*> pages;
    Event<int> onSelectionChangeEnd;
};

}  // namespace engine::ui
