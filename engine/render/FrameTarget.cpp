/*
 * Works out the size and sample count the screen's cameras draw at, and keeps an offscreen texture
 * only when those differ from the plain back buffer. Prepare has to run first in a frame, because
 * Target, Width, Height and Samples only report what it decided. The cameras draw next, and Finish
 * then stretches the texture onto the back buffer.
 */
#include "engine/render/FrameTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Defined here, where RenderTexture is a complete type: the header only forward declares it, and
// unique_ptr needs the full type to delete it.
FrameTarget::FrameTarget() = default;
FrameTarget::~FrameTarget() = default;

void FrameTarget::Prepare(GraphicsDevice& device, QualitySettings& quality) {
    // An intermediate that no longer counts as created forces a rebuild even when size and quality
    // are unchanged.
    if (device.Width() == screenWidth && device.Height() == screenHeight && quality.Version() == qualityVersion &&
        (!intermediate || intermediate->IsCreated())) {
        return;
    }
    if (device.Width() != screenWidth || device.Height() != screenHeight) quality.ApplyPendingChanges();
    screenWidth = device.Width();
    screenHeight = device.Height();
    qualityVersion = quality.Version();
    const float scale = quality.RenderScale();
    // Rounded to the nearest pixel and never below 1: a screen 1080 wide at scale 0.75 gives 810.
    width = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenWidth) * scale)));
    height = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenHeight) * scale)));
    samples = std::min(quality.AntiAliasingSamples(), std::max(1, device.MaxSamples()));
    if (width == screenWidth && height == screenHeight && samples <= 1) {
        intermediate.reset();
        return;
    }
    if (!intermediate) {
        intermediate = std::make_unique<RenderTexture>(width, height, 24, samples);
    } else {
        intermediate->SetSize(width, height);
        intermediate->SetAntiAliasing(samples);
    }
    intermediate->SetName("Frame");
    intermediate->Create();
}

void FrameTarget::Finish(RenderContext& context) {
    if (!intermediate) return;
    context.Blit(*intermediate, nullptr);
}

} // namespace engine
