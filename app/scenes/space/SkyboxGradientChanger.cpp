/*
 * Blends the two colours of a gradient sky towards those of the next list entry. Start checks the
 * material and the list, shows the first gradient and sets usable last; Update relies on that flag
 * for a valid material and a list that is not empty.
 */
#include "app/scenes/space/SkyboxGradientChanger.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace app {

void SkyboxGradientChanger::Start() {
    durationSeconds = durationNormal;
    // Without a material or with fewer than two gradients there is nothing to fade between; a single
    // gradient still colours the sky.
    if (!skyboxMat) {
        engine::Log::Warning("SkyboxGradientChanger: no skybox material", GetSceneObject());
        return;
    }
    if (gradients.empty()) {
        engine::Log::Warning("SkyboxGradientChanger: no gradients", GetSceneObject());
        return;
    }
    const GradientColors& g = gradients[static_cast<std::size_t>(indexCurrent)];
    Write(g.start, g.end);
    engine::RenderSettings::SetSkybox(skyboxMat);
    usable = true;
}

void SkyboxGradientChanger::Update() {
    if (!usable) return;
    // Changes only the pace of what is left: a tap at progress 0.5 with durationFast 1 finishes in
    // half a second, without a jump in colour.
    if (engine::Input::GetMouseButtonDown(0)) durationSeconds = durationFast;
    const std::size_t n = gradients.size();
    // The modulo lets a single gradient work: indexNext starts at 1, and 1 % 1 = 0 fades it into
    // itself.
    const GradientColors& a = gradients[static_cast<std::size_t>(indexCurrent) % n];
    const GradientColors& b = gradients[static_cast<std::size_t>(indexNext) % n];
    Write(engine::Color::Lerp(a.start, b.start, lerpProgress), engine::Color::Lerp(a.end, b.end, lerpProgress));
    if (lerpProgress < 1.0f) {
        // A zero duration finishes the fade at once instead of dividing by zero.
        lerpProgress = durationSeconds > 0.0f ? lerpProgress + engine::Time::DeltaTime() / durationSeconds : 1.0f;
    } else {
        // Runs one Update after progress reached 1, once the end colours have been written. The
        // old target becomes the new start, so the colour does not jump; three gradients run 0-1,
        // 1-2, 2-0.
        indexCurrent = (indexCurrent + 1) % static_cast<int>(n);
        indexNext = (indexNext + 1) % static_cast<int>(n);
        durationSeconds = durationNormal;
        lerpProgress = 0.0f;
    }
}

void SkyboxGradientChanger::Write(const engine::Color& top, const engine::Color& bottom) {
    skyboxMat->SetColor("_Color1", top);
    skyboxMat->SetColor("_Color2", bottom);
}

PELLAR_COMPONENT(SkyboxGradientChanger) {
    t.Field("skyboxMat", &SkyboxGradientChanger::skyboxMat);
    t.Field("gradients", &SkyboxGradientChanger::gradients);
    t.Field("durationNormal", &SkyboxGradientChanger::durationNormal);
    t.Field("durationFast", &SkyboxGradientChanger::durationFast);
}

}  // namespace app
