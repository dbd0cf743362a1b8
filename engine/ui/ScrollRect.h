#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {



enum class MovementType { Unrestricted, Elastic, Clamped };

// A scroll view for long lists: dragging moves its content inside the viewport (its own rectangle
// unless set), following the finger; let go, the content keeps its speed and slows down
// (inertia, decelerationRate is the speed kept after one second); past an end the content stretches
// with resistance and springs back (elastic, elasticity the seconds it takes). The wheel scrolls by
// scrollSensitivity canvas units a notch. Positions are the content's anchored position.
class ScrollRect : public Behaviour, public PointerHandler {
public:
    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* rt) { content = rt; }
    bool Horizontal() const { return horizontal; }
    bool Vertical() const { return vertical; }
    void SetAxes(bool h, bool v) {
        horizontal = h;
        vertical = v;
    }
    MovementType Movement() const { return movementType; }
    void SetMovement(MovementType m) { movementType = m; }
    Vector2 Velocity() const { return velocity; }
    void StopMovement() { velocity = Vector2(0.0f); }
    bool IsDragging() const { return dragging; }
    // 0 at the start (top for vertical, left for horizontal), 1 at the end.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    bool TakesDrag() const override { return true; }
    bool TakesScroll() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;
    void LateUpdate() override;

private:
    PELLAR_FIELDS_FRIEND(ScrollRect);
    RectTransform* View() const;
    // How far the content (moved by delta) overshoots the viewport's bounds on each axis.
    Vector2 Offset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    float Scale() const;

    Ref<RectTransform> content, viewport;
    bool horizontal = false, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 60.0f;

    bool dragging = false;
    Vector2 velocity{0.0f};
    Vector2 dragStartContent{0.0f}, dragStartPointer{0.0f};
    Vector2 previousPosition{0.0f};
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::MovementType> {
    static constexpr std::pair<ui::MovementType, const char*> values[] = {{ui::MovementType::Unrestricted, "Unrestricted"},
                                                                          {ui::MovementType::Elastic, "Elastic"},
                                                                          {ui::MovementType::Clamped, "Clamped"}};
};
}  // namespace engine
