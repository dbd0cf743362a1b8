/*
 * Start looks up the light and the renderer once and keeps the pointers; Update copies the colour
 * across, and does nothing if either was missing.
 */
#include "app/scenes/motions/LightColors.h"

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace app {

void LightColors::Start() {
    light = GetComponent<engine::Light>();
    target = GetComponent<engine::Renderer>();
    if (!light) engine::Log::Warning("LightColors: the object has no light", GetSceneObject());
    if (!target) engine::Log::Warning("LightColors: the object has no renderer", GetSceneObject());
}

void LightColors::Update() {
    if (!light || !target) return;
    const std::shared_ptr<engine::Material>& m = target->SharedMaterial();
    // Writing to the shared material also recolours other renderers that use it.
    if (m) m->SetMainColor(light->GetColor());
}

PELLAR_COMPONENT(LightColors) {}

}  // namespace app
