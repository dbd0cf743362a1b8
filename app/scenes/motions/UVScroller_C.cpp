/*
 * Scrolls a texture by writing a new offset into the renderer's material each frame. Start looks
 * the renderer up once and Update does nothing without it.
 */
#include "app/scenes/motions/UVScroller_C.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace app {

void UVScroller_C::Start() {
    target = GetComponent<engine::Renderer>();
    if (!target) engine::Log::Warning("UVScroller_C: the object has no renderer whose texture could scroll", GetSceneObject());
}

void UVScroller_C::Update() {
    if (!target) return;
    engine::Material* m = target->GetMaterial();
    if (!m) return;
    // Computed from the total time, not added up frame by frame, so a skipped frame loses nothing:
    // after 10 s, scrollSpeed 0.5 and MainoffsetX 0.2 give 10 × 0.5 × 0.2 = 1.
    const double t = engine::Time::TimeSinceStart() * scrollSpeed;
    m->SetTextureOffset(UseCustomTex ? std::string_view(CustomTexName) : std::string_view("_MainTex"),
                        {static_cast<float>(t * MainoffsetX), static_cast<float>(t * MainoffsetY)});
}

PELLAR_COMPONENT(UVScroller_C) {
    t.Field("scrollSpeed", &UVScroller_C::scrollSpeed);
    t.Field("MainoffsetX", &UVScroller_C::MainoffsetX);
    t.Field("MainoffsetY", &UVScroller_C::MainoffsetY);
    t.Field("UseCustomTex", &UVScroller_C::UseCustomTex);
    t.Field("CustomTexName", &UVScroller_C::CustomTexName);
}

}  // namespace app
