#pragma once
#include <LinearMath/btIDebugDraw.h>

namespace engine {

// Bullet's wireframes of the world's shapes, as editor lines (Gizmos). Main thread only.
class PhysicsGizmoDraw : public btIDebugDraw {
public:
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar, int, const btVector3& color) override;
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { debugMode = mode; }
    int getDebugMode() const override { return debugMode; }

private:
    int debugMode = DBG_DrawWireframe;
};

}  // namespace engine
