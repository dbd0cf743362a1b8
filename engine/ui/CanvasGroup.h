#pragma once
#include "engine/anim/AnimationTarget.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace engine::ui {

// Alpha, interactability and raycast blocking for everything under one object: a fading dialog,
// a screen that takes no presses while another lies over it.
class CanvasGroup : public Component, public AnimationTarget {
public:
    // Clips drive "alpha".
    int AnimatedPropertyIndex(std::string_view property) const override { return property == "alpha" ? 0 : -1; }
    float GetAnimatedProperty(int index) const override { return index == 0 ? alpha : 0.0f; }
    void SetAnimatedProperty(int index, float value) override {
        if (index == 0) alpha = value;
    }

    CanvasGroup();
    CanvasGroup(const CanvasGroup& other);
    ~CanvasGroup() override;

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Off: nothing under this group takes presses (they fall through to what lies beneath).
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

private:
    PELLAR_FIELDS_FRIEND(CanvasGroup);
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine::ui
