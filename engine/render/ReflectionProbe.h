#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class Material;
class RenderTexture;
class SceneObject;

// What a shiny object reflects, seen from one point: RenderProbe draws the scene round the probe's
// position into six square faces (+x, -x, +y, -y, +z, -z, in a 3 x 2 atlas) and hands the atlas to
// its materials as "_ProbeTex", with "_ProbePos" and each face's view-projection "_ProbeFace0" to
// "_ProbeFace5", so a shader finds the face of a direction and where in it. Rendered only when asked
// (a scene change, a script every frame). The object carrying the reflection should be on a layer the
// probe's culling mask leaves out, or it fills the view from inside.
class ReflectionProbe : public Behaviour {
public:
    static constexpr int FACES = 6;

    int resolution = 128;  // pixels along a face's side
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = -1;
    std::vector<std::shared_ptr<Material>> materials;

    // Draws the six faces now; false (and a line saying so, once) when nothing draws here, as in a
    // run without a device.
    bool RenderProbe();
    int RenderCount() const { return renderCount; }
    const std::shared_ptr<RenderTexture>& Texture() const { return atlas; }
    // The view-projection of a face at the last render (what "_ProbeFace<i>" gets).
    const Matrix4x4& FaceViewProjection(int face) const;

    void OnDestroy() override;

private:
    Camera* FaceCamera();

    std::shared_ptr<RenderTexture> atlas;
    Matrix4x4 faceViewProjection[FACES];
    Ref<SceneObject> cameraObject;
    int renderCount = 0;
    bool warned = false;
};

}  // namespace engine
