#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

class GraphicsBuffer;
class Shader;
class ShaderLibrary;
class Texture;

// A shader by name plus the values of its properties. Materials are shared by the renderers that use
// them (a change shows on all of them); a renderer that needs its own values works on a copy (the copy
// constructor, which names the copy "<name> (Instance)"). Properties the material does not set take the
// shader's defaults; an unset texture samples white.
class Material : public ShaderProperties {
public:
    explicit Material(std::string shaderName = "Lit");
    Material(const Material& other);
    Material& operator=(const Material& other);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& ShaderName() const { return shaderName; }
    void SetShaderName(std::string value);

    // Draw order; -1 means the shader's queue.
    int RenderQueue() const { return renderQueue; }
    void SetRenderQueue(int queue) { renderQueue = queue; }

    // Scale and offset of a texture property (stored as "<name>_ST" = scale.xy, offset.xy).
    void SetTextureOffset(std::string_view property, glm::vec2 offset);
    void SetTextureScale(std::string_view property, glm::vec2 scale);
    glm::vec2 GetTextureOffset(std::string_view property) const;
    glm::vec2 GetTextureScale(std::string_view property) const;

    // Shortcuts for "_Color" and "_MainTex".
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    // The compiled shader for this material from library (the magenta placeholder when its shader is
    // missing or broken); cached until the shader name or the library's sources change.
    Shader* ResolveShader(ShaderLibrary& library);
    // Queue to draw in: RenderQueue() or, when -1, the shader's: the one library resolves, or with no
    // library (no device) the registered source's.
    int EffectiveQueue(ShaderLibrary* library);

private:
    glm::vec4 StOf(std::string_view property) const;

    std::string name;
    std::string shaderName;
    int renderQueue = -1;

    std::uint64_t cachedLibrary = 0;  // the library's serial; 0 is no library
    unsigned int cachedVersion = 0;
    Shader* cachedShader = nullptr;
};

} // namespace engine
