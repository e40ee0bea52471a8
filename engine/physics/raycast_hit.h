#pragma once
// What the physics queries report.
#include <glm/glm.hpp>

namespace aegis {

class Collider;
class GameObject;
class Rigidbody;

// Whether a query reports trigger colliders (pickup zones, bomb sites) or looks through them.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0.0f};   // where the ray (or the cast shape) touched, world space
    glm::vec3 normal{0.0f};  // surface normal there, facing the caster
    float distance = 0.0f;   // along the cast direction, from its origin
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object; hit.gameObject->tag() tells what was hit
    Rigidbody* rigidbody = nullptr;    // the body the collider belongs to, if any
};

}  // namespace aegis
