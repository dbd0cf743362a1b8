/*
 * Making, copying and destroying a mask each bump the shared parts version, so cached component
 * lookups are redone at their next use.
 */
#include "engine/ui/Mask.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PELLAR_COMPONENT(Mask) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }

Mask::Mask() { RectTransform::PartsChanged(); }
Mask::Mask(const Mask& other) : Behaviour(other), showMaskGraphic(other.showMaskGraphic) { RectTransform::PartsChanged(); }
Mask::~Mask() { RectTransform::PartsChanged(); }

}  // namespace engine::ui
