#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace app {

// On the page template of the detail carousel: the page's still image and the raw image that shows
// the carousel's shared video texture (hidden unless this page's video plays).
class DetailCarouselItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> previewImage;
    engine::Ref<engine::ui::RawImage> previewVideoTexture;
};

}  // namespace app
