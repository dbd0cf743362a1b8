#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace app {

// The window of a wallpaper scene: a rectangle in the local XY plane of its object, centred on the
// origin, whose size follows a width-to-height ratio (the screen's, when AutoAspectRatio is set).
// Every frame it recomputes the world corners, the unit axes and the basis matrix M that the
// projection camera reads after the frame's updates. It can show an open box behind the window
// (AlignmentDepth deep) to help place content. Main thread only.
class ProjectionPlane : public engine::Behaviour {
public:
    engine::Vector2 Size{8.0f, 4.5f};
    engine::Vector2 AspectRatio{16.0f, 9.0f};
    bool LockAspectRatio = true;
    bool AutoAspectRatio = false;
    bool LockHeight = false;
    bool DrawGizmo = true;  // editor lines only; nothing is drawn on a device
    bool ShowAlignmentCube = false;
    float AlignmentDepth = 5.0f;
    std::shared_ptr<engine::Material> AlignmentMaterial;

    ProjectionPlane() = default;
    // A copy starts without an alignment box of its own; it makes one when it starts.
    ProjectionPlane(const ProjectionPlane& other);

    const engine::Vector3& BottomLeft() const { return bottomLeft; }
    const engine::Vector3& BottomRight() const { return bottomRight; }
    const engine::Vector3& TopLeft() const { return topLeft; }
    const engine::Vector3& TopRight() const { return topRight; }
    const engine::Vector3& DirRight() const { return dirRight; }
    const engine::Vector3& DirUp() const { return dirUp; }
    const engine::Vector3& DirNormal() const { return dirNormal; }
    const engine::Matrix4x4& M() const { return m; }

    // The "AlignmentCube" object, while it exists.
    engine::SceneObject* AlignmentCube() const { return alignmentCube.Get(); }

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    static constexpr const char* LOCKED_WIDTH_WARNING = "Width cannot change while Height and aspect ratio are locked!";

private:
    void CreateAlignmentCube();
    void PlaceAlignmentFaces();
    void ReconcileSizeAndRatio();
    void ComputeCorners();
    void DrawLines() const;

    engine::Vector2 previousSize{8.0f, 4.5f};
    engine::Vector2 previousAspectRatio{16.0f, 9.0f};
    engine::Vector2 previousScreenSize{160.0f, 90.0f};

    engine::Ref<engine::SceneObject> alignmentCube;
    // back, left, right, top, bottom
    engine::Ref<engine::SceneObject> faces[5];

    // Zero until the first frame's update computes them.
    engine::Vector3 bottomLeft{0.0f};
    engine::Vector3 bottomRight{0.0f};
    engine::Vector3 topLeft{0.0f};
    engine::Vector3 topRight{0.0f};
    engine::Vector3 dirRight{0.0f};
    engine::Vector3 dirUp{0.0f};
    engine::Vector3 dirNormal{0.0f};
    engine::Matrix4x4 m = engine::Matrix4x4::Zero();
};

}  // namespace app
