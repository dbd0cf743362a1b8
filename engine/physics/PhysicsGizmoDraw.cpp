/*
 * Turns the lines and contact points Bullet asks for into opaque gizmo lines, with contacts going
 * through drawLine as well.
 */
#include "engine/physics/PhysicsGizmoDraw.h"

#include "engine/physics/BulletMath.h"
#include "engine/render/Gizmos.h"

namespace engine {

void PhysicsGizmoDraw::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
    Gizmos::SetColor(Color(color.x(), color.y(), color.z(), 1.0f));
    Gizmos::DrawLine(FromBullet(from), FromBullet(to));
}

void PhysicsGizmoDraw::drawContactPoint(const btVector3& point, const btVector3& normal, btScalar, int,
                                        const btVector3& color) {
    drawLine(point, point + normal * 0.2f, color);
}

}  // namespace engine
