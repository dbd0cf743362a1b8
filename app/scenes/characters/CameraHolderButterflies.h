#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine { class SceneObject; }

namespace app {

// The orbit camera of the butterflies showcase: a drag outside the button panel turns the camera
// round `Holder`, the scroll wheel moves it nearer or farther, and three overlay buttons show the
// next, the previous or the same effect again (a fresh copy of one of `Templates`).
class CameraHolderButterflies : public engine::Behaviour {
public:
    static constexpr float MIN_DISTANCE = 2.0f;
    // The top-left area, in 200-dpi pixels, where the buttons are and a drag does not orbit.
    static constexpr float PANEL_WIDTH = 380.0f, PANEL_HEIGHT = 250.0f;

    engine::Ref<engine::SceneObject> Holder;
    float currDistance = 5.0f;
    float xRotate = 250.0f;
    float yRotate = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    std::vector<std::shared_ptr<engine::SceneObject>> Templates;

    // a below -360 gets +360, above 360 gets -360; then it is clamped to [min, max].
    static float ClampAngle(float a, float min, float max);

    void Start() override;
    void LateUpdate() override;
    void OnGUI() override;

    // Steps the effect index by n (wrapping both ways) and shows a fresh copy of that effect.
    void Counter(int n);

    int TemplateIndex() const { return templateIndex; }
    engine::SceneObject* Instance() const { return instance.Get(); }
    float WindowDpi() const { return windowDpi; }
    float X() const { return x; }
    float Y() const { return y; }

private:
    void Place();

    float prevDistance = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float windowDpi = 1.0f;
    int templateIndex = 0;
    engine::Ref<engine::SceneObject> instance;
};

}  // namespace app
