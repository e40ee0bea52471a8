/*
 * Turns the two broadphase proxies back into bodies and tests shape, layers and motion, cheapest
 * refusals first. The layer and motion used are the copies held in Body, not the live scene
 * values, so a change must be written there and the proxies refreshed before existing pairs follow
 * it.
 */
#include "engine/physics/detail/pair_filter.h"

namespace aegis::physics_detail {

bool bodiesInteract(const Body& a, const Body& b, const LayerMatrix& layers) {
    if (&a == &b || !a.hasShape() || !b.hasShape()) return false;
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
    if (!layers.collide(a.layer, b.layer)) return false;
    // On top of the matrix, a trigger's own mask must hold the other's layer: one that hears only
    // layer 3 never pairs with a body on layer 5. Two triggers must each hear the other.
    if ((a.trigger && !maskContains(a.hears, b.layer)) || (b.trigger && !maskContains(b.hears, a.layer))) return false;
    if (a.motion == Motion::Dynamic || b.motion == Motion::Dynamic) return true;
    if (a.motion == Motion::Static && b.motion == Motion::Static) return false;
    return a.trigger || b.trigger;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const Body* a = bodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const Body* b = bodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // Objects that are not ours (a query's probe) keep Bullet's own rule.
    if (!a || !b)
        return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
               (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    return bodiesInteract(*a, *b, layers_);
}

}  // namespace aegis::physics_detail
