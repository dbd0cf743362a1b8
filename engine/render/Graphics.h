#pragma once

namespace engine {

class Material;
class RenderTexture;
class Texture;

// Full-screen drawing that components ask for outside the scene's passes (image effects), through the
// live scene renderer. Without one nothing is drawn and that is said once.
class Graphics {
public:
    // Copies source into destination with bilinear filtering (its size may differ).
    static void Blit(Texture& source, RenderTexture& destination);
    // Draws source as "_MainTex" into destination through pass `pass` of material's shader.
    static void Blit(Texture& source, RenderTexture& destination, Material& material, int pass);
};

} // namespace engine
