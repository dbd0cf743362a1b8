/*
 * Describes a canvas group's fields and reports its creation, copying and destruction as parts
 * changes, so canvases gather their elements again with or without its alpha and press flags.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PELLAR_COMPONENT(CanvasGroup) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

CanvasGroup::CanvasGroup() { RectTransform::PartsChanged(); }
CanvasGroup::CanvasGroup(const CanvasGroup& o)
    : Component(o), alpha(o.alpha), interactable(o.interactable), blocksRaycasts(o.blocksRaycasts) {
    RectTransform::PartsChanged();
}
CanvasGroup::~CanvasGroup() { RectTransform::PartsChanged(); }

}  // namespace engine::ui
