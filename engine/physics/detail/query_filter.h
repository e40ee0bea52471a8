#pragma once
// What a query may report: layers in its mask, triggers only when asked, never hidden or destroyed
// objects, and never the body it was asked for (a character's own capsule).
#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/detail/physics_body.h"

namespace aegis::physics_detail {

struct QueryFilter {
    int layerMask = AllLayers;
    QueryTriggers triggers = QueryTriggers::Ignore;
    const Body* ignore = nullptr;

    // False when no collider of the body can pass; cheap enough for every broadphase candidate, so
    // it may let a body through whose parts all fail `accepts`, which every hit is checked with.
    bool acceptsBody(const Body& body) const;
    bool accepts(const Body& body, const Collider* collider) const;
};

// A hit as the queries report it: the collider's object and body filled in.
RaycastHit makeHit(const Body& body, Collider& collider, const glm::vec3& point, const glm::vec3& normal,
                   float distance);

}  // namespace aegis::physics_detail
