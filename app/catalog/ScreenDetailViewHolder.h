#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
namespace ui {
class Button;
}
class SceneObject;
}  // namespace engine

namespace app {

// One layout variant of the detail video screen: its apply button and where it wants the native ad.
class ScreenDetailViewHolder : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> btnApply;
    engine::Ref<engine::SceneObject> adParent;
};

}  // namespace app
