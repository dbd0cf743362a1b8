/*
 * Binds the image references of a carousel page, so that the authored template can wire them.
 */
#include "app/catalog/DetailCarouselItem.h"

#include "engine/core/ComponentTypeBuilder.h"

namespace app {

PELLAR_COMPONENT(DetailCarouselItem) {
    t.Field("previewImage", &DetailCarouselItem::previewImage);
    t.Field("previewVideoTexture", &DetailCarouselItem::previewVideoTexture);
}

}  // namespace app
