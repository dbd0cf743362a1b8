#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
class SceneObject;
}  // namespace engine

namespace app {

// One layout variant of the prepare screen: its progress bar, apply button, four step texts (each
// with a state machine taking "running" and "completed"), the heading and hint above them and where
// it wants the native ad.
class ScreenPrepareViewHolder : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<engine::ui::Button> btnApply;
    engine::Ref<engine::ui::Text> text1, text2, text3, text4;
    engine::Ref<engine::ui::Text> heroText, hintText;
    engine::Ref<engine::SceneObject> adParent;
};

}  // namespace app
