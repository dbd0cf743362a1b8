#pragma once
#include "engine/render/Shader.h"

namespace app {

// The image-effect shader MaskBloom's material is made from ("Hidden/MaskBloom"), six passes:
//   0  down-sample: the mean of four bilinear taps (a 4x4 box when halving)
//   1  mask: keeps what is brighter than "_Threshold" (luminance, eased in over "_Knee")
//   2  blur across, 3  blur down: a 9-tap Gaussian made of five bilinear taps, "_Spread" texels apart
//   4  Screen: 1 - (1 - source)(1 - "_Intensity" x "_BlurTex")
//   5  Add: source + "_Intensity" x "_BlurTex"
// Registered with the shader library when the program starts.
class MaskBloomShader {
public:
    static constexpr const char* NAME = "Hidden/MaskBloom";
    static engine::ShaderSource Source();
};

}  // namespace app
