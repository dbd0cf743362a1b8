#include "app/scenes/effects/MaskBloom.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderLibrary.h"

namespace app {

namespace {
constexpr int PASS_DOWNSAMPLE = 0;
constexpr int PASS_MASK = 1;
constexpr int PASS_BLUR_ACROSS = 2;
constexpr int PASS_BLUR_DOWN = 3;
constexpr int PASS_SCREEN = 4;
constexpr int PASS_ADD = 5;

// The material's texture slot must not outlive the pooled image it points at: a shared pointer that
// owns nothing, cleared once the frame's blits are done.
std::shared_ptr<engine::Texture> Borrowed(engine::RenderTexture* texture) {
    return std::shared_ptr<engine::Texture>(std::shared_ptr<engine::Texture>(), texture);
}
}  // namespace

MaskBloom::MaskBloom() = default;
MaskBloom::MaskBloom(const MaskBloom& other)
    : engine::ImageEffect(other), type(other.type), shader(other.shader), blurIterations(other.blurIterations),
      blurDownSample(other.blurDownSample), bloomIntensity(other.bloomIntensity), debug(other.debug) {}
MaskBloom::~MaskBloom() = default;

void MaskBloom::Awake() {
    if (shader.empty() || !engine::ShaderLibrary::HasSource(shader)) {
        engine::Log::Warning(fmt::format("MaskBloom: shader '{}' not found; the picture is shown without bloom", shader),
                             GetSceneObject());
        return;
    }
    material = std::make_unique<engine::Material>(shader);
    material->SetName("MaskBloom");
}

void MaskBloom::Update() { ClampSettings(); }

void MaskBloom::ClampSettings() {
    blurIterations = std::max(blurIterations, 1);
    blurDownSample = std::max(blurDownSample, 0);
    bloomIntensity = std::max(bloomIntensity, 0.0f);
}

bool MaskBloom::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    if (!material || !source || !destination) return false;
    using engine::Graphics;
    using engine::RenderTexture;
    // Down-sample: halvings straight from the frame (a full-size copy first would be a whole pass of
    // the screen for nothing), then the mask of what blooms at the last size.
    int width = source->Width(), height = source->Height();
    RenderTexture* current = source;
    // Past 1x1 a halving changes nothing, so a huge setting cannot stall the frame.
    for (int i = 0; i < blurDownSample && (width > 1 || height > 1); ++i) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        RenderTexture* half = RenderTexture::GetTemporary(width, height);
        Graphics::Blit(*current, *half, *material, PASS_DOWNSAMPLE);
        if (current != source) RenderTexture::ReleaseTemporary(current);
        current = half;
    }
    RenderTexture* blurred = RenderTexture::GetTemporary(width, height);
    Graphics::Blit(*current, *blurred, *material, PASS_MASK);
    if (current != source) RenderTexture::ReleaseTemporary(current);

    // Blur: across into the spare image, down back into the blurred one.
    const int iterations = std::clamp(blurIterations, 0, MAX_BLUR_ITERATIONS);
    RenderTexture* spare = RenderTexture::GetTemporary(width, height);
    for (int i = 0; i < iterations; ++i) {
        Graphics::Blit(*blurred, *spare, *material, PASS_BLUR_ACROSS);
        Graphics::Blit(*spare, *blurred, *material, PASS_BLUR_DOWN);
    }
    RenderTexture::ReleaseTemporary(spare);

    if (debug) {
        Graphics::Blit(*blurred, *destination);
    } else {
        material->SetFloat("_Intensity", bloomIntensity);
        material->SetTexture("_BlurTex", Borrowed(blurred));
        Graphics::Blit(*source, *destination, *material, type == BloomType::Add ? PASS_ADD : PASS_SCREEN);
        material->SetTexture("_BlurTex", nullptr);
    }
    RenderTexture::ReleaseTemporary(blurred);
    return true;
}

PELLAR_COMPONENT(MaskBloom) {
    t.Field("type", &MaskBloom::type);
    t.Field("shader", &MaskBloom::shader);
    t.Field("blurIterations", &MaskBloom::blurIterations);
    t.Field("blurDownSample", &MaskBloom::blurDownSample);
    t.Field("bloomIntensity", &MaskBloom::bloomIntensity);
    t.Field("debug", &MaskBloom::debug);
}

}  // namespace app
