/*
 * Turns the polled pointer into calls on UI handlers. On a press, Update raycasts the canvases
 * once and remembers a press handler and a drag handler; later frames send movement to those two,
 * wherever the pointer is by then. Release ends the gesture and decides on the click. The
 * remembered handlers and the three flags last from press to release and are cleared together.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

PELLAR_COMPONENT(EventSystem) {}

namespace {
// The member pointer picks which question to ask. Disabled handlers and those that decline are
// passed over, and the search goes on upwards.
PointerHandler* FindHandler(SceneObject* object, bool (PointerHandler::*takes)() const) {
    for (SceneObject* o = object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (!h || !c->IsActiveAndEnabled() || !(h->*takes)()) continue;
            return h;
        }
    }
    return nullptr;
}

Component* AsComponent(PointerHandler* h) { return dynamic_cast<Component*>(h); }
}  // namespace

// At 320 dpi this is 20 pixels; densities below 160 count as 160, so it is at least 10.
float EventSystem::DragThreshold() { return 10.0f * std::max(Screen::Dpi(), 160.0f) / 160.0f; }

const CanvasElement* EventSystem::Raycast(Vector2 p) {
    const auto& canvases = Canvas::AllEnabled();
    // Both loops run backwards because what is drawn last lies on top.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        canvas->EnsureFresh();
        const auto& elements = canvas->Elements();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            // The interactable flag is not tested: such an element still covers what lies beneath,
            // and Update decides what a press on it does.
            if (!e->blocksRaycasts || !e->graphic->RaycastTarget() || !e->graphic->IsActiveAndEnabled()) continue;
            if (!e->screen.Contains(p) || (e->clipped && !e->clip.Contains(p))) continue;
            // Points into the canvas's own list, so it holds only until that canvas is rebuilt.
            return &*e;
        }
    }
    return nullptr;
}

PointerHandler* EventSystem::FindPressHandler(SceneObject* o) { return FindHandler(o, &PointerHandler::TakesPress); }
PointerHandler* EventSystem::FindDragHandler(SceneObject* o) { return FindHandler(o, &PointerHandler::TakesDrag); }
PointerHandler* EventSystem::FindScrollHandler(SceneObject* o) { return FindHandler(o, &PointerHandler::TakesScroll); }

void EventSystem::OnEnable() { ++enabledCount; }

void EventSystem::OnDisable() {
    --enabledCount;
    PointerEventData data;
    data.position = lastPosition;
    // Ends a press still held, so its handlers hear of it and the next enable starts with no
    // gesture.
    if (pressing) Release(data);
}

void EventSystem::Release(const PointerEventData& data) {
    auto* press = dynamic_cast<PointerHandler*>(pressRef.Get());
    auto* drag = dynamic_cast<PointerHandler*>(dragRef.Get());
    if (press) press->OnPointerUp(data);
    if (dragging && drag) drag->OnEndDrag(data);
    if (press && eligibleForClick) {
        // Cast anew at the release point. Handlers are compared, not elements, so pressing a
        // button's label and releasing on its background still clicks.
        const CanvasElement* hit = Raycast(data.position);
        PointerHandler* under = hit ? FindPressHandler(hit->graphic->GetSceneObject()) : nullptr;
        if (under == press) press->OnPointerClick(data);
    }
    pressRef = nullptr;
    dragRef = nullptr;
    pressing = dragging = eligibleForClick = false;
}

void EventSystem::Update() {
    PointerEventData data;
    data.position = Input::MousePosition();
    data.pressPosition = pressPosition;
    data.delta = data.position - lastPosition;
    data.time = static_cast<float>(Time::UnscaledTime());

    if (Input::GetMouseButtonDown(0) && !pressing) {
        pressing = true;
        pressPosition = data.pressPosition = data.position;
        // A new touch may land far from the last one, and that jump is not movement.
        data.delta = Vector2(0.0f);
        const CanvasElement* hit = Raycast(data.position);
        SceneObject* target = hit ? hit->graphic->GetSceneObject() : nullptr;
        PointerHandler* press = target ? FindPressHandler(target) : nullptr;
        // A press on something a group makes non-interactable presses nothing, but may still drag.
        if (press && hit && !hit->interactable) press = nullptr;
        pressRef = AsComponent(press);
        dragRef = AsComponent(target ? FindDragHandler(target) : nullptr);
        eligibleForClick = press != nullptr;
        if (press) press->OnPointerDown(data);
    } else if (pressing && Input::GetMouseButton(0)) {
        auto* drag = dynamic_cast<PointerHandler*>(dragRef.Get());
        // Measured from where the press began, so slow movement adds up: at 2 pixels a frame, a
        // threshold of 10 is reached on the fifth.
        if (!dragging && drag && glm::length(data.position - pressPosition) >= DragThreshold()) {
            dragging = true;
            eligibleForClick = false;
            // The press is taken over: its handler sees the press end without a click.
            if (auto* press = dynamic_cast<PointerHandler*>(pressRef.Get()); press && press != drag) {
                press->OnPointerUp(data);
                pressRef = nullptr;
            }
            drag->OnBeginDrag(data);
        }
        // Also runs in the frame the drag begins, right after OnBeginDrag, so that frame's
        // movement is passed on.
        if (dragging && drag && data.delta != Vector2(0.0f)) drag->OnDrag(data);
    } else if (pressing) {
        Release(data);
    }

    // The wheel is handled apart from the press, so scrolling also works while the pointer is
    // held.
    const Vector2 wheel = Input::MouseScrollDelta();
    if (wheel != Vector2(0.0f)) {
        const CanvasElement* hit = Raycast(data.position);
        if (PointerHandler* h = hit ? FindScrollHandler(hit->graphic->GetSceneObject()) : nullptr) {
            data.scrollDelta = wheel;
            h->OnScroll(data);
        }
    }
    lastPosition = data.position;
}

}  // namespace engine::ui
