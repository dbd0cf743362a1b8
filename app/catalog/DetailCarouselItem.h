#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

// On the page template of the detail carousel: the page's still image and the raw image that shows
// the carousel's shared video texture (hidden unless this page's video plays). Both are typed as
// the elements' behaviours until the UI toolkit's image elements exist.
class DetailCarouselItem : public engine::Behaviour {
public:
    engine::Ref<engine::Behaviour> previewImage;
    engine::Ref<engine::Behaviour> previewVideoTexture;
};

}  // namespace app
