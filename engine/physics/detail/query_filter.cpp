#include "engine/physics/detail/query_filter.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace aegis::physics_detail {

bool QueryFilter::acceptsBody(const Body& body) const {
    if (&body == ignore || !body.hasShape()) return false;
    if (body.trigger && triggers == QueryTriggers::Ignore) return false;
    if (!body.isCompound()) return accepts(body, body.collider);
    // A query of every layer takes each part that is still there, and every hit is checked again
    // part by part: the body is let through without reading its parts, which lie apart on the heap.
    if (layerMask == AllLayers) return true;
    for (const CompoundPart& part : body.parts)
        if (accepts(body, part.collider)) return true;
    return false;
}

bool QueryFilter::accepts(const Body& body, const Collider* collider) const {
    if (!collider || !collider->alive() || &body == ignore) return false;
    if (body.trigger && triggers == QueryTriggers::Ignore) return false;
    const GameObject& object = collider->gameObject();
    return object.alive() && maskContains(layerMask, object.layer());
}

RaycastHit makeHit(const Body& body, Collider& collider, const glm::vec3& point, const glm::vec3& normal,
                   float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = &collider;
    hit.gameObject = &collider.gameObject();
    hit.rigidbody = body.rigidbodyOf(&collider);
    return hit;
}

}  // namespace aegis::physics_detail
