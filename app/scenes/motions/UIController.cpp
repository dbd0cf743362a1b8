/*
 * Start gathers the holder's children into a list, ChangeEffect moves activeNumber through it, and
 * Show makes the scene and the label match. Key presses and the named operations end in the same
 * methods. Day and night stand apart from the effects: SetDay acts on the light, sky and probe and
 * stores no state.
 */
#include "app/scenes/motions/UIController.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"

namespace app {

void UIController::Start() {
    templates.clear();
    if (engine::SceneObject* holder = templateHolder.Get()) {
        const engine::Transform& t = holder->GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) templates.emplace_back(t.GetChild(i)->GetSceneObject());
    }
    if (templates.empty()) engine::Log::Warning("UIController: the template holder has no effects", GetSceneObject());
    // Called at once so that only the effect at activeNumber is active, whichever children the
    // scene had switched on.
    Show();
}

void UIController::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Q)) SetDay(true);
    if (Input::GetKeyDown(KeyCode::E)) SetDay(false);
    if (Input::GetKeyDown(KeyCode::X)) ChangeEffect(true);
    if (Input::GetKeyDown(KeyCode::Z)) ChangeEffect(false);
}

void UIController::ChangeEffect(bool next) {
    const int n = static_cast<int>(templates.size());
    if (n == 0) return;
    // Adding n - 1 steps back without going negative: with 4 effects, 0 goes to (0 + 3) % 4 = 3,
    // and a step forward from 3 gives 0. The check for an empty list above also keeps the
    // remainder from dividing by zero.
    activeNumber = (activeNumber + (next ? 1 : n - 1)) % n;
    Show();
}

void UIController::ChangeEffectText(const std::string& next) {
    if (next == "true" || next == "false") {
        ChangeEffect(next == "true");
        return;
    }
    engine::Log::Warning("UIController: ChangeEffect takes \"true\" or \"false\", not \"" + next + "\"", GetSceneObject());
}

void UIController::SetDay(bool day) {
    if (engine::Light* light = directionalLight.Get()) light->SetEnabled(day);
    const std::shared_ptr<engine::Material>& sky = day ? daySkyboxMaterial : nightSkyboxMaterial;
    if (sky) engine::RenderSettings::SetSkybox(sky);
    // The probe renders last, after the light and sky are set, so that it can pick up both.
    if (engine::ReflectionProbe* probe = reflectionProbe.Get()) probe->RenderProbe();
}

void UIController::Show() {
    for (std::size_t i = 0; i < templates.size(); ++i)
        if (engine::SceneObject* o = templates[i].Get()) o->SetActive(static_cast<int>(i) == activeNumber);
    engine::ui::Text* label = text.Get();
    // The bound check covers an empty list, where activeNumber is 0. A destroyed effect gives null
    // too, and the label then keeps its old text.
    const engine::SceneObject* shown =
        activeNumber < static_cast<int>(templates.size()) ? templates[static_cast<std::size_t>(activeNumber)].Get() : nullptr;
    if (label && shown) label->SetText(shown->name);
}

PELLAR_COMPONENT(UIController) {
    t.Field("directionalLight", &UIController::directionalLight);
    t.Field("reflectionProbe", &UIController::reflectionProbe);
    t.Field("daySkyboxMaterial", &UIController::daySkyboxMaterial);
    t.Field("nightSkyboxMaterial", &UIController::nightSkyboxMaterial);
    t.Field("templateHolder", &UIController::templateHolder);
    t.Field("text", &UIController::text);
    t.Operation("ChangeEffect", &UIController::ChangeEffectText);
    t.Operation("Day", &UIController::Day);
    t.Operation("Night", &UIController::Night);
}

}  // namespace app
