/*
 * Scrolls a content element by writing its anchored position, which the next layout turns into a
 * rectangle. Offset is the shared measure: the shift that would bring the content back to the
 * view's edge, zero when it does not overshoot. A drag places the content relative to where the
 * drag began while LateUpdate samples its speed; after release LateUpdate glides or springs back
 * with that speed. CanvasRect dates from the last layout, so movement since then is added wherever
 * the content's current place matters.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PELLAR_COMPONENT(ScrollRect) {
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("elasticity", &ScrollRect::elasticity);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

namespace {
// Movement past an end, with resistance that grows with the distance (never more than the view).
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // An overshoot of 100 in a view of 400 gives (1 - 1 / 1.1375) * 400, about 48. The result
    // nears the view size but does not reach it, and keeps the input's sign.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring step: speed carries the motion from one call to the next, and exp
// approximates e^-x, so a long frame decays instead of blowing up.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // True once the step has reached or passed the target: it stops there rather than swinging
    // back.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0;
    }
    return result;
}
}  // namespace

RectTransform* ScrollRect::View() const {
    // Without a viewport set, the scroll view's own rectangle serves; the result can still be
    // null, which callers check.
    if (RectTransform* v = viewport.Get()) return v;
    return GetSceneObject() ? GetSceneObject()->GetComponent<RectTransform>() : nullptr;
}

float ScrollRect::Scale() const {
    const RectTransform* v = View();
    // Pointer positions are pixels and content positions canvas units, so drags divide by this;
    // falling back to 1 avoids dividing by zero.
    return v && v->Scale() > 0 ? v->Scale() : 1.0f;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset(0.0f);
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v || movementType == MovementType::Unrestricted) return offset;
    const Rect view = v->CanvasRect();
    Rect bounds = c->CanvasRect();
    // The rectangle of the content as it stands now (it moved since the last layout), plus delta.
    const Vector2 moved = c->AnchoredPosition() - c->LaidOutPosition() + delta;
    bounds.x += moved.x;
    bounds.y += moved.y;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float lo = axis == 0 ? bounds.x : bounds.y, hi = axis == 0 ? bounds.XMax() : bounds.YMax();
        const float vlo = axis == 0 ? view.x : view.y, vhi = axis == 0 ? view.XMax() : view.YMax();
        // Content smaller than the view stays at its pivot's side (a short list at the top).
        const float excess = (vhi - vlo) - (hi - lo);
        // A view 500 high with content 200 high leaves an excess of 300. With pivot y 1, lo drops
        // by 300 and hi stays, so the content is held at the top.
        if (excess > 0) {
            lo -= excess * c->Pivot()[axis];
            hi += excess * (1 - c->Pivot()[axis]);
        }
        // With a view from 0 to 500 and content from 20 to 820, minOffset is -20: the content must
        // move down by 20. The tolerance keeps rounding errors from counting as overshoot.
        const float minOffset = vlo - lo, maxOffset = vhi - hi;
        if (minOffset < -0.001f) offset[axis] = minOffset;
        else if (maxOffset > 0.001f) offset[axis] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 p = c->AnchoredPosition();
    // An axis that is switched off keeps its current value, so callers may pass anything for it.
    if (horizontal) p.x = position.x;
    if (vertical) p.y = position.y;
    c->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    dragging = true;
    velocity = Vector2(0.0f);
    // Both starting points are kept so that OnDrag works from the whole distance, and rounding
    // does not add up over events.
    dragStartContent = c->AnchoredPosition();
    dragStartPointer = data.position / Scale();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!dragging || !c) return;
    Vector2 position = dragStartContent + data.position / Scale() - dragStartPointer;
    // Past an end the content follows the finger with resistance.
    const Vector2 offset = Offset(position - c->AnchoredPosition());
    position += offset;
    // position now sits at the edge, and offset points back against the overshoot, so subtracting
    // the damped offset restores part of the pull. Clamped gets no such step and stays at the
    // edge.
    if (movementType == MovementType::Elastic) {
        const Rect view = View()->CanvasRect();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    } else if (movementType == MovementType::Unrestricted) {
        position -= offset;
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging = false; }

void ScrollRect::OnScroll(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 delta = data.scrollDelta * scrollSensitivity;
    delta.y = -delta.y;  // the wheel turned towards the person shows what lies further down
    // With vertical scrolling off the wheel drives x: a scroll of y 1 at sensitivity 60 becomes x
    // +60.
    if (!vertical) delta = {delta.x - delta.y, 0};
    Vector2 position = c->AnchoredPosition() + delta;
    // Elastic content may pass the end here; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped) position += Offset(position - c->AnchoredPosition());
    SetContentPosition(position);
    velocity = Vector2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = Offset(Vector2(0.0f));
    if (!dragging && (offset != Vector2(0.0f) || velocity != Vector2(0.0f)) && dt > 0) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
                velocity[axis] = 0;
                continue;
            }
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity[axis];
                // The target is the nearest position without overshoot, and elasticity is the
                // smoothing time.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                // Cutting speeds below 1 unit per second to zero lets the content come to rest.
                velocity[axis] = std::fabs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 is about 135 after one second.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += Offset(position - c->AnchoredPosition());
        SetContentPosition(position);
    }
    if (dragging && inertia && dt > 0) {
        const Vector2 now = (c->AnchoredPosition() - previousPosition) / dt;
        // Smooths the speed so that one uneven frame before release does not decide the glide: at
        // dt 0.02 it moves a fifth of the way to the new value.
        velocity = velocity + (now - velocity) * std::min(1.0f, dt * 10);
    }
    // Updated outside drags too, so a drag's first sample covers one frame and not all movement
    // since the last drag.
    previousPosition = c->AnchoredPosition();
}

float ScrollRect::VerticalNormalizedPosition() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return 0;
    const float range = c->CanvasRect().height - v->CanvasRect().height;
    if (range <= 0) return 0;
    const float top = c->CanvasRect().YMax() + (c->AnchoredPosition().y - c->LaidOutPosition().y);
    // Content 800 high in a view of 500 has a range of 300; its top 150 above the view's top gives
    // 0.5.
    return std::clamp((top - v->CanvasRect().YMax()) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return;
    const float range = std::max(0.0f, c->CanvasRect().height - v->CanvasRect().height);
    const float top = c->CanvasRect().YMax() + (c->AnchoredPosition().y - c->LaidOutPosition().y);
    // The reverse of the getter: 0.5 of a range of 300 wants the content's top 150 above the
    // view's, and the difference is added to the anchored position.
    const float want = v->CanvasRect().YMax() + std::clamp(value, 0.0f, 1.0f) * range;
    SetContentPosition({c->AnchoredPosition().x, c->AnchoredPosition().y + want - top});
    velocity = Vector2(0.0f);
}

}  // namespace engine::ui
