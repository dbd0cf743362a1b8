/*
 * Renders the surroundings of a probe into one atlas texture, face by face, with a single camera
 * that is turned and given another tile each time. RenderProbe prepares the atlas and the camera,
 * draws the six faces while recording their view-projections, then passes atlas, position and
 * matrices to the listed materials. The face index ties the tables, the tiles and the stored
 * matrices together.
 */
#include "engine/render/ReflectionProbe.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

namespace {

// Where each face looks and which way is up on it.
struct Face {
    Vector3 forward, up;
};
// The order must match FACE_PROPERTY and the tiles. The y faces take an up along z, because (0, 1,
// 0) would be parallel to their forward.
constexpr Face FACE[ReflectionProbe::FACES] = {
    {{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, -1}},
    {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
};

constexpr const char* FACE_PROPERTY[ReflectionProbe::FACES] = {"_ProbeFace0", "_ProbeFace1", "_ProbeFace2",
                                                               "_ProbeFace3", "_ProbeFace4", "_ProbeFace5"};

// Face i's tile in the atlas, in normalised coordinates: three across, two up.
Vector4 Tile(int i) { return {static_cast<float>(i % 3) / 3.0f, static_cast<float>(i / 3) / 2.0f, 1.0f / 3.0f, 0.5f}; }

}  // namespace

PELLAR_COMPONENT(ReflectionProbe) {
    t.Field("resolution", &ReflectionProbe::resolution);
    t.Field("nearClipPlane", &ReflectionProbe::nearClipPlane);
    t.Field("farClipPlane", &ReflectionProbe::farClipPlane);
    t.Field("cullingMask", &ReflectionProbe::cullingMask);
    t.Field("materials", &ReflectionProbe::materials);
}

Camera* ReflectionProbe::FaceCamera() {
    // The camera object is made on first use and then reused; another is made when the reference
    // yields none.
    if (SceneObject* o = cameraObject.Get()) return o->GetComponent<Camera>();
    SceneObject* o = SceneObject::Create("Reflection Probe Camera", GetSceneObject());
    auto* camera = o->AddComponent<Camera>();
    // Off, so the frame's camera pass never draws it; the probe renders it by hand.
    camera->SetEnabled(false);
    cameraObject = o;
    return camera;
}

const Matrix4x4& ReflectionProbe::FaceViewProjection(int face) const {
    return faceViewProjection[std::clamp(face, 0, FACES - 1)];
}

bool ReflectionProbe::RenderProbe() {
    SceneRenderer* renderer = SceneRenderer::Current();
    if (!renderer) {
        if (!warned) Log::Info("ReflectionProbe: nothing renders here, the reflection stays as it was", GetSceneObject());
        warned = true;
        return false;
    }
    const int side = std::clamp(resolution, 16, 2048);
    // The default resolution of 128 gives a 384 x 256 atlas; it is made again only when the
    // clamped side changes.
    if (!atlas || atlas->Width() != 3 * side) atlas = std::make_shared<RenderTexture>(3 * side, 2 * side, 24);
    Camera* camera = FaceCamera();
    camera->SetTargetTexture(atlas);
    // Six square views of 90 degrees meet at their edges and so cover all directions.
    camera->SetFieldOfView(90.0f);
    camera->SetAspect(1.0f);
    camera->SetNearClipPlane(nearClipPlane);
    camera->SetFarClipPlane(farClipPlane);
    camera->SetCullingMask(cullingMask);
    Transform& t = camera->GetTransform();
    t.SetPosition(GetTransform().Position());
    bool drew = true;
    for (int i = 0; i < FACES; ++i) {
        t.SetRotation(Quat::LookRotation(FACE[i].forward, FACE[i].up));
        camera->SetRect(Tile(i));
        // RenderCamera stands left of && so that the remaining faces are drawn even after one has
        // failed.
        drew = renderer->RenderCamera(*camera) && drew;
        faceViewProjection[i] = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    }
    for (const auto& m : materials) {
        if (!m) continue;
        m->SetTexture("_ProbeTex", atlas);
        m->SetVector("_ProbePos", glm::vec4(GetTransform().Position(), 1.0f));
        for (int i = 0; i < FACES; ++i) m->SetMatrix(FACE_PROPERTY[i], faceViewProjection[i].Glm());
    }
    ++renderCount;
    return drew;
}

// Gives up only the probe's own share; another holder of the pointer keeps the atlas alive.
void ReflectionProbe::OnDestroy() { atlas.reset(); }

}  // namespace engine
