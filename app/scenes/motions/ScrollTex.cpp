/*
 * Start finds the renderer, and Update sets the texture offset anew each frame; without a renderer
 * or material it does nothing.
 */
#include "app/scenes/motions/ScrollTex.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace app {

void ScrollTex::Start() {
    target = GetComponent<engine::Renderer>();
    if (!target) engine::Log::Warning("ScrollTex: the object has no renderer whose texture could scroll", GetSceneObject());
}

void ScrollTex::Update() {
    if (!target) return;
    engine::Material* m = target->GetMaterial();
    if (!m) return;
    const double t = engine::Time::TimeSinceStart();
    // Worked out from total time, not summed per frame, so no rounding error builds up: ScrollX
    // 0.5 after 10 s gives 5. The product is a double, narrowed only at the end.
    m->SetTextureOffset("_MainTex", {static_cast<float>(t * ScrollX), static_cast<float>(t * ScrollY)});
}

PELLAR_COMPONENT(ScrollTex) {
    t.Field("ScrollX", &ScrollTex::ScrollX);
    t.Field("ScrollY", &ScrollTex::ScrollY);
}

}  // namespace app
