/*
 * Describes the fit mode per axis that Canvas::Walk reads when sizing an element, and reports
 * creation, copying and destruction as parts changes so that canvases lay out again.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PELLAR_COMPONENT(ContentSizeFitter) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    t.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

ContentSizeFitter::ContentSizeFitter() { RectTransform::PartsChanged(); }
ContentSizeFitter::ContentSizeFitter(const ContentSizeFitter& o)
    : Component(o), horizontalFit(o.horizontalFit), verticalFit(o.verticalFit) {
    RectTransform::PartsChanged();
}
ContentSizeFitter::~ContentSizeFitter() { RectTransform::PartsChanged(); }

}  // namespace engine::ui
