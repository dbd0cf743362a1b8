/*
 * Stores what an element asks of its layout group and tells RectTransform whenever such a
 * component is created, copied or destroyed. Groups reach it through RectTransform::Parts, so a
 * further constructor needs the same call.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PELLAR_COMPONENT(LayoutElement) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    t.Field("preferredWidth", &LayoutElement::preferredWidth);
    t.Field("preferredHeight", &LayoutElement::preferredHeight);
    t.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    t.Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

LayoutElement::LayoutElement() { RectTransform::PartsChanged(); }
// Copying does not run the default constructor, so this one makes its own notification.
LayoutElement::LayoutElement(const LayoutElement& o)
    : Component(o), ignoreLayout(o.ignoreLayout), preferredWidth(o.preferredWidth), preferredHeight(o.preferredHeight),
      flexibleWidth(o.flexibleWidth), flexibleHeight(o.flexibleHeight) {
    RectTransform::PartsChanged();
}
LayoutElement::~LayoutElement() { RectTransform::PartsChanged(); }

}  // namespace engine::ui
