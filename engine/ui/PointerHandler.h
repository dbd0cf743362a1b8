#pragma once
#include "engine/math/Vector.h"

namespace engine::ui {

// What the event system tells a handler about the primary pointer, in screen pixels from the
// bottom-left.
struct PointerEventData {
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    Vector2 delta{0.0f};         // since the last event
    Vector2 scrollDelta{0.0f};
    float time = 0;              // unscaled seconds since start
};

// Implemented by the components that take pointer events (buttons, sliders, scroll views, the page
// control). The event system finds them on the pressed element or its nearest ancestor that takes
// that kind of event.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Which kinds of event it takes.
    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag() const { return false; }
    virtual bool TakesScroll() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    // The press ended (released anywhere, or taken over by a drag).
    virtual void OnPointerUp(const PointerEventData&) {}
    // Pressed and released on this same handler without becoming a drag.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
};

}  // namespace engine::ui
