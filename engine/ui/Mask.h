#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace engine::ui {

// Clips the elements under it to its rectangle (a scroll view's viewport, a card's content):
// drawn with a scissor, and presses outside it reach nothing inside.
class Mask : public Behaviour {
public:
    Mask();
    Mask(const Mask& other);
    ~Mask() override;
    // Whether the graphic on the mask's own object is drawn.
    bool ShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic = value; }

private:
    PELLAR_FIELDS_FRIEND(Mask);
    bool showMaskGraphic = true;
};

}  // namespace engine::ui
