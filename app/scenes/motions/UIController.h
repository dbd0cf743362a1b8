#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
class Material;
class ReflectionProbe;
class SceneObject;
namespace ui { class Text; }
}

namespace app {

// The effect switcher of a showcase: the children of `templateHolder` are the effects, one shown at a
// time with its name in `text`. X and Z (or ChangeEffect) step through them; Q makes it day (light on,
// day sky) and E night (light off, night sky), rendering the reflection probe again.
class UIController : public engine::Behaviour {
public:
    engine::Ref<engine::Light> directionalLight;
    engine::Ref<engine::ReflectionProbe> reflectionProbe;
    std::shared_ptr<engine::Material> daySkyboxMaterial;
    std::shared_ptr<engine::Material> nightSkyboxMaterial;
    engine::Ref<engine::SceneObject> templateHolder;
    engine::Ref<engine::ui::Text> text;

    void Start() override;
    void Update() override;

    void ChangeEffect(bool next);
    void ChangeEffectText(const std::string& next);
    void SetDay(bool day);
    void Day() { SetDay(true); }
    void Night() { SetDay(false); }

    int ActiveNumber() const { return activeNumber; }
    int TemplateCount() const { return static_cast<int>(templates.size()); }

private:
    void Show();

    std::vector<engine::Ref<engine::SceneObject>> templates;
    int activeNumber = 0;
};

}  // namespace app
