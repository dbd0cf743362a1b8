#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/ImageEffect.h"

namespace engine {
class Material;
class RenderTexture;
}  // namespace engine

namespace app {

// Bloom on a camera: the bright parts of the picture are masked out of a down-sampled copy, blurred,
// and laid back over the picture with a screen or an additive blend. `debug` shows the blurred mask.
class MaskBloom : public engine::ImageEffect {
public:
    enum class BloomType { Screen = 0, Add = 1 };
    // The most blur iterations a frame runs.
    static constexpr int MAX_BLUR_ITERATIONS = 10;

    BloomType type = BloomType::Screen;
    std::string shader;  // name of the bloom shader, e.g. "Hidden/MaskBloom"
    int blurIterations = 3;
    int blurDownSample = 2;
    float bloomIntensity = 1.0f;
    bool debug = false;

    MaskBloom();
    MaskBloom(const MaskBloom& other);
    ~MaskBloom() override;

    void Awake() override;
    void Update() override;
    bool OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    // The material made from `shader` on creation; null when the shader is unknown.
    engine::Material* GetMaterial() const { return material.get(); }

private:
    // Keeps the settings in range (done every frame before the image is drawn).
    void ClampSettings();

    std::unique_ptr<engine::Material> material;
};

}  // namespace app

template <>
struct engine::EnumNames<app::MaskBloom::BloomType> {
    static constexpr std::pair<app::MaskBloom::BloomType, const char*> values[] = {
        {app::MaskBloom::BloomType::Screen, "Screen"},
        {app::MaskBloom::BloomType::Add, "Add"},
    };
};
