#pragma once
#include "engine/render/Shader.h"

namespace app {

// The gem shader ("Pellar/Gem"): each gem is drawn as its own mesh, and each of its pixels traces the
// light inside the gem as the convex solid a cut stone is, through the facet planes of the gem
// manager's buffers ("_MeshObjects", "_Facets", this renderer's "_MeshIndex"): a reflection off the
// facet, refraction in, total internal reflection and partial exits for "_Bounces" bounces (at most
// MAX_BOUNCES, however many are asked), and on each exit a split into red, green and blue ("_IOR" +-
// "_Dispersion"), so white light leaves as fire. What the rays see is a studio around the gem
// ("_EnvTop", "_EnvBottom", a ring of soft boxes) and the scene's directional lights, which is what
// sparkles as the view moves. "_Color" is what the stone lets through of each colour over
// 1 / "_Absorption" units of travel inside it.
// Devices without storage buffers draw the gems with "Lit" (say once).
class GemShader {
public:
    static constexpr const char* NAME = "Pellar/Gem";
    static constexpr int MAX_BOUNCES = 4;  // the bound of the shader's loop
    static engine::ShaderSource Source();
};

}  // namespace app
