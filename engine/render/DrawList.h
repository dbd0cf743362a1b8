#pragma once
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Renderer;
class ShaderLibrary;

// What a frame draws and in which order, worked out without GL, so it can be checked without a
// device: the cameras in the order they render, and for one camera the draws it makes. The lists
// are kept between frames, so a steady frame allocates nothing.
class DrawList {
public:
    struct Item {
        Renderer* renderer;
        Mesh* mesh;
        Material* material;
        int submesh;
        int queue;
        float distance;  // squared, from the camera to the centre of the renderer's bounds
        int order;       // place among the renderers in order of enabling
        Matrix4x4 matrix;
    };

    // Queues above this are blended and drawn back to front after everything else.
    static constexpr int LAST_OPAQUE_QUEUE = 2500;

    DrawList();

    // Cameras that draw into textures first, so screen cameras of the same frame can show them; then
    // lowest depth first, ties in order of enabling.
    void OrderCameras(const std::vector<Camera*>& all);
    const std::vector<Camera*>& Cameras() const { return cameras; }

    // The draws of camera with view and projection: every enabled renderer on a layer of its culling
    // mask whose world bounds meet the frustum, one item per submesh (a submesh without a material of
    // its own takes missing). Sorted by queue; opaque queues near to far, blended ones far to near;
    // ties in order of enabling. Queues come from the shaders compiled by shaders, or from the
    // registered shader sources when there is no library (no device).
    void Build(const Camera& camera, const Matrix4x4& view, const Matrix4x4& projection, Material& missing,
               ShaderLibrary* shaders);
    const std::vector<Item>& Items() const { return items; }

private:
    std::vector<Camera*> cameras;
    std::vector<Item> items;
};

} // namespace engine
