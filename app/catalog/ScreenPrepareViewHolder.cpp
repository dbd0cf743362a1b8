/*
 * Registers the widget references of one prepare-screen variant under string names and holds no
 * logic of its own. ScreenPrepare tests each reference before using it, so a variant may leave any
 * of them unassigned.
 */
#include "app/catalog/ScreenPrepareViewHolder.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace app {

PELLAR_COMPONENT(ScreenPrepareViewHolder) {
    t.Field("progressBar", &ScreenPrepareViewHolder::progressBar);
    t.Field("btnApply", &ScreenPrepareViewHolder::btnApply);
    t.Field("text1", &ScreenPrepareViewHolder::text1);
    t.Field("text2", &ScreenPrepareViewHolder::text2);
    t.Field("text3", &ScreenPrepareViewHolder::text3);
    t.Field("text4", &ScreenPrepareViewHolder::text4);
    t.Field("heroText", &ScreenPrepareViewHolder::heroText);
    t.Field("hintText", &ScreenPrepareViewHolder::hintText);
    t.Field("adParent", &ScreenPrepareViewHolder::adParent);
}

}  // namespace app
