/*
 * Keeps a rectangle's size and ratio in agreement and turns it into world-space geometry once per
 * frame. The order in Update matters: a changed screen may replace the ratio, size and ratio are
 * reconciled, both are clamped and remembered, and only then are corners, axes and matrix computed
 * from the final size. An edit is noticed by comparing with the values remembered in the previous
 * frame, so whatever sets Size or AspectRatio between updates counts as one.
 */
#include "app/runtime/ProjectionPlane.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/render/Gizmos.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace app {

using engine::Vector2;
using engine::Vector3;

namespace {
// Same order as faces and as the table in PlaceAlignmentFaces; the three are matched by index
// alone.
constexpr const char* kFaceNames[5] = {"Back", "Left", "Right", "Top", "Bottom"};
}

// Left out are the box and face references, which would make two planes drive one box, and the
// computed corners, axes and matrix, which stay zero until the copy's first Update.
ProjectionPlane::ProjectionPlane(const ProjectionPlane& other)
    : engine::Behaviour(other),
      Size(other.Size),
      AspectRatio(other.AspectRatio),
      LockAspectRatio(other.LockAspectRatio),
      AutoAspectRatio(other.AutoAspectRatio),
      LockHeight(other.LockHeight),
      DrawGizmo(other.DrawGizmo),
      ShowAlignmentCube(other.ShowAlignmentCube),
      AlignmentDepth(other.AlignmentDepth),
      AlignmentMaterial(other.AlignmentMaterial),
      previousSize(other.previousSize),
      previousAspectRatio(other.previousAspectRatio),
      previousScreenSize(other.previousScreenSize) {}

void ProjectionPlane::Start() {
    if (AutoAspectRatio) {
        // previousAspectRatio keeps its old value, so with LockAspectRatio the first Update sees
        // an edit and refits the width: a 1080 x 1920 screen turns 8 x 4.5 into 4.5 / 1920 * 1080
        // = 2.53 wide.
        AspectRatio = Vector2(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
        previousScreenSize = AspectRatio;
    }
    // Components only ever run in a playing scene here, so the box is always made.
    CreateAlignmentCube();
}

void ProjectionPlane::CreateAlignmentCube() {
    engine::SceneObject* self = GetSceneObject();
    engine::SceneObject* box = engine::SceneObject::Create("AlignmentCube");
    if (!box) return;
    box->SetParent(self, false);
    box->GetTransform().SetLocalPosition(Vector3(0.0f));
    box->GetTransform().SetRotation(self->GetTransform().Rotation());
    alignmentCube = box;

    // The built-in 1 x 1 quad, shared by the five faces.
    const std::shared_ptr<engine::Mesh> quad = engine::Primitives::Quad();
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject* face = engine::SceneObject::Create(kFaceNames[i]);
        face->AddComponent<engine::MeshFilter>()->SetSharedMesh(quad);
        face->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(AlignmentMaterial);
        face->SetParent(box, true);
        faces[i] = face;
    }
    box->SetActive(ShowAlignmentCube);
}

void ProjectionPlane::PlaceAlignmentFaces() {
    const float w = Size.x, h = Size.y, d = AlignmentDepth;
    const Vector2 half = Size * 0.5f;
    struct Placement {
        Vector3 position, scale, euler;
    };
    // A side wall is the quad turned by a quarter, so its x scale is the depth and its centre lies
    // half-way in: for 8 x 4.5 and depth 5 the left one sits at (-4, 0, 2.5) and measures 5 by
    // 4.5. No face lies at z = 0, which leaves the window open.
    const Placement table[5] = {
        {{0.0f, 0.0f, d}, {w, h, 0.0f}, {0.0f, 0.0f, 0.0f}},               // back
        {{-half.x, 0.0f, d * 0.5f}, {d, h, 0.0f}, {0.0f, -90.0f, 0.0f}},   // left
        {{half.x, 0.0f, d * 0.5f}, {d, h, 0.0f}, {0.0f, 90.0f, 0.0f}},     // right
        {{0.0f, half.y, d * 0.5f}, {w, d, 0.0f}, {-90.0f, 0.0f, 0.0f}},    // top
        {{0.0f, -half.y, d * 0.5f}, {w, d, 0.0f}, {90.0f, 0.0f, 0.0f}},    // bottom
    };
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject* face = faces[i].Get();
        if (!face) continue;
        engine::Transform& t = face->GetTransform();
        t.SetLocalPositionAndRotation(table[i].position, engine::Quat::Euler(table[i].euler));
        t.SetLocalScale(table[i].scale);
    }
}

void ProjectionPlane::Update() {
    if (engine::SceneObject* box = alignmentCube.Get()) {
        box->SetActive(ShowAlignmentCube);
        if (box->ActiveInHierarchy()) PlaceAlignmentFaces();
    }

    // In the editor the window can be resized while playing; a device takes its ratio once.
    if (engine::Application::IsEditor() && AutoAspectRatio) {
        const Vector2 screen(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
        // Only a change of the screen overrides the ratio, so one typed in by hand stands until
        // the window is next resized.
        if (screen.x != previousScreenSize.x || screen.y != previousScreenSize.y) {
            AspectRatio = screen;
            previousScreenSize = screen;
        }
    }

    if (LockAspectRatio) ReconcileSizeAndRatio();

    // std::max returns its first argument when the comparison fails, so a NaN becomes 1 as well.
    // Clamping before the values are remembered keeps the clamp from looking like an edit in the
    // next frame.
    Size.x = std::max(1.0f, Size.x);
    Size.y = std::max(1.0f, Size.y);
    AspectRatio.x = std::max(1.0f, AspectRatio.x);
    AspectRatio.y = std::max(1.0f, AspectRatio.y);

    previousSize = Size;
    previousAspectRatio = AspectRatio;

    ComputeCorners();
    if (DrawGizmo && engine::Gizmos::Enabled()) DrawLines();
}

// Editor lines: the window's outline, its diagonals and its normal.
void ProjectionPlane::DrawLines() const {
    using engine::Gizmos;
    Gizmos::SetColor(engine::Color(0.2f, 0.9f, 1.0f, 1.0f));
    Gizmos::DrawLine(bottomLeft, bottomRight);
    Gizmos::DrawLine(bottomRight, topRight);
    Gizmos::DrawLine(topRight, topLeft);
    Gizmos::DrawLine(topLeft, bottomLeft);
    Gizmos::SetColor(engine::Color(0.2f, 0.9f, 1.0f, 0.5f));
    Gizmos::DrawLine(bottomLeft, topRight);
    Gizmos::DrawLine(bottomRight, topLeft);
    const Vector3 centre = (bottomLeft + topRight) * 0.5f;
    Gizmos::SetColor(engine::Color(1.0f, 0.4f, 0.8f, 1.0f));
    Gizmos::DrawRay(centre, dirNormal);
}

// Which of size and ratio the user changed decides which one gives way. The comparisons are exact on
// purpose: any edit, however small, counts. A ratio change in y with LockHeight set also reaches the
// width branch (pw is not updated by it) and logs the warning once.
void ProjectionPlane::ReconcileSizeAndRatio() {
    float w = Size.x, h = Size.y;
    const float ax = AspectRatio.x, ay = AspectRatio.y;
    float pw = previousSize.x;
    const float ph = previousSize.y;
    float pax = previousAspectRatio.x;
    const float pay = previousAspectRatio.y;

    // At most one ratio branch runs, y before x. Without LockHeight, 8 x 4.5 at 16:9 given a ratio
    // y of 4.5 becomes 4.5 / 4.5 * 16 = 16 wide, and the width branch below arrives at the same
    // height again.
    if (ay != pay) {
        w = h / ay * ax;
        pax = ax;
    } else if (ax != pax) {
        if (LockHeight) {
            w = ax * (h / ay);
            pax = ax;
        } else {
            h = w / ax * ay;
        }
    }

    // Height wins when both changed. At 16:9 a width edited from 8 to 16 gives h = 16 / 16 * 9 = 9
    // if the height is not locked.
    if (h != ph) {
        w = h / ay * ax;
        pw = w;
    } else if (w != pw) {
        if (LockHeight) {
            w = h / ay * ax;
            pw = w;
            engine::Log::Warning(LOCKED_WIDTH_WARNING, GetSceneObject());
        } else {
            h = w / ax * ay;
        }
    }

    Size = Vector2(w, h);
}

void ProjectionPlane::ComputeCorners() {
    const engine::Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
    const float w = Size.x, h = Size.y;
    // The matrix carries the object's scale and that of its parents, so the corners follow a
    // scaled object while Size stays in local units.
    bottomLeft = toWorld.MultiplyPoint3x4(Vector3(-w, -h, 0.0f) * 0.5f);
    bottomRight = toWorld.MultiplyPoint3x4(Vector3(w, -h, 0.0f) * 0.5f);
    topLeft = toWorld.MultiplyPoint3x4(Vector3(-w, h, 0.0f) * 0.5f);
    topRight = toWorld.MultiplyPoint3x4(Vector3(w, h, 0.0f) * 0.5f);

    dirRight = engine::Mathf::Normalize(bottomRight - bottomLeft);
    dirUp = engine::Mathf::Normalize(topLeft - bottomLeft);
    // Left-handed world: right x up points away from the viewer, so the normal is its opposite.
    dirNormal = -engine::Mathf::Normalize(engine::Mathf::Cross(dirRight, dirUp));

    // The axes form the rows, so M times a world direction gives its parts along right, up and
    // normal. For an unrotated plane the third row is (0, 0, -1): depth away from the viewer comes
    // out negative.
    m = engine::Matrix4x4::Zero();
    for (int c = 0; c < 3; ++c) {
        m(0, c) = dirRight[c];
        m(1, c) = dirUp[c];
        m(2, c) = dirNormal[c];
    }
    m(3, 3) = 1.0f;
}

void ProjectionPlane::OnApplicationQuit() {
    // Goes once every component has had its OnApplicationQuit.
    engine::Object::Destroy(alignmentCube.Get());
}

PELLAR_COMPONENT(ProjectionPlane) {
    t.Field("Size", &ProjectionPlane::Size);
    t.Field("AspectRatio", &ProjectionPlane::AspectRatio);
    t.Field("LockAspectRatio", &ProjectionPlane::LockAspectRatio);
    t.Field("AutoAspectRatio", &ProjectionPlane::AutoAspectRatio);
    t.Field("LockHeight", &ProjectionPlane::LockHeight);
    t.Field("DrawGizmo", &ProjectionPlane::DrawGizmo);
    t.Field("ShowAlignmentCube", &ProjectionPlane::ShowAlignmentCube);
    t.Field("AlignmentDepth", &ProjectionPlane::AlignmentDepth);
    t.Field("AlignmentMaterial", &ProjectionPlane::AlignmentMaterial);
}

}  // namespace app
