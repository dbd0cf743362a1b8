#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Graphic;
struct CanvasElement;

// Routes the primary pointer (touch 0, or the mouse's left button; the host's window and scripted
// input both report it so) to the canvases' elements, once per frame:
//   - a press goes to the topmost raycast target under it, over every canvas in drawing order;
//     inactive objects, disabled elements, elements clipped away at that point and those under a
//     canvas group that blocks no raycasts take nothing, so the press falls through to what lies
//     beneath;
//   - the press handler is the nearest object from the target up that takes presses and is
//     interactable, the drag handler the nearest that takes drags;
//   - once the pointer moves further than the drag threshold from where it went down, a drag
//     handler begins dragging and the press can no longer click;
//   - a release over the same press handler clicks it;
//   - the mouse wheel scrolls the nearest scroll handler under the pointer.
class EventSystem : public Behaviour {
public:
    // Pixels the pointer must move before a press becomes a drag: 10 dp at the screen's density.
    static float DragThreshold();

    // The element a press at this point would land on (what takes it), or nullptr.
    static const CanvasElement* Raycast(Vector2 screenPosition);
    // The first handler from object up its parents that takes presses (or drags, or scrolls).
    static PointerHandler* FindPressHandler(SceneObject* object);
    static PointerHandler* FindDragHandler(SceneObject* object);
    static PointerHandler* FindScrollHandler(SceneObject* object);

    // Enabled event systems (a scene needs one for its canvases to take presses).
    static int EnabledCount() { return enabledCount; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    PELLAR_FIELDS_FRIEND(EventSystem);
    void Release(const PointerEventData& data);

    Ref<Component> pressRef, dragRef;
    bool pressing = false, dragging = false, eligibleForClick = false;
    Vector2 pressPosition{0.0f}, lastPosition{0.0f};
    static inline int enabledCount = 0;
};

}  // namespace engine::ui
