#pragma once
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

class Material;
class RenderContext;

// Debug lines of the editor: what components and the physics world draw to show their shapes. They
// exist only while enabled, which the host does for editor-platform runs in a window; otherwise every
// call returns at once. Lines live for the frame they are drawn in; the scene renderer draws them over
// the main camera's picture (depth tested) after the cameras. Drawers registered here are asked for
// their lines just before that (the physics world's colliders). All of it is the running engine's.
// Main thread only.
class Gizmos {
public:
    static bool Enabled() { return S().enabled; }
    static void SetEnabled(bool on);

    static void SetColor(const Color& c) { S().color = c; }
    static const Color& GetColor() { return S().color; }
    static void DrawLine(const Vector3& from, const Vector3& to);
    static void DrawRay(const Vector3& from, const Vector3& direction) { DrawLine(from, from + direction); }
    // Three great circles of the sphere.
    static void DrawWireSphere(const Vector3& center, float radius);
    static void DrawWireCube(const Vector3& center, const Vector3& size);

    // A drawer is called once per rendered frame while gizmos are enabled; the id removes it.
    static int AddDrawer(std::function<void()> drawer);
    static void RemoveDrawer(int id);

    // Lines of the current frame, after the drawers ran (for tests and the renderer).
    static int LineCount();
    // Asks the drawers, then draws this frame's lines as seen through view into the pass the context
    // has open, with the renderer's own mesh and material; the lines are gone afterwards.
    static void Render(RenderContext& context, Mesh& mesh, Material& material, const Matrix4x4& view);

    static constexpr int MAX_LINES = 200000;  // beyond this a frame's lines are dropped

private:
    struct Line {
        Vector3 from, to;
        Color color;
    };
    struct State {
        bool enabled = false;
        Color color = Color::White();
        std::vector<Line> lines;
        long frame = -1;
        std::vector<std::pair<int, std::function<void()>>> drawers;
        int nextDrawer = 1;
    };
    static State& S();
    static void BeginFrameIfNew();
};

}  // namespace engine
