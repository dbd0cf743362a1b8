/*
 * Registers the apply button and the native ad's parent by name, so they can be set from data.
 */
#include "app/catalog/ScreenDetailViewHolder.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/ui/Button.h"

namespace app {

PELLAR_COMPONENT(ScreenDetailViewHolder) {
    t.Field("btnApply", &ScreenDetailViewHolder::btnApply);
    t.Field("adParent", &ScreenDetailViewHolder::adParent);
}

}  // namespace app
