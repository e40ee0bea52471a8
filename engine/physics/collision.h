#pragma once
// A contact between two solid colliders, as one of the two parties sees it.
#include <glm/glm.hpp>

namespace aegis {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;      // the other party
    GameObject* gameObject = nullptr;  // the other party's object
    Rigidbody* rigidbody = nullptr;    // the other party's body, null for level geometry
    glm::vec3 point{0.0f};             // world-space contact point
    glm::vec3 normal{0.0f};            // points from the other party toward the receiver
    // The receiver's velocity minus the other's at the contact point, just before they met;
    // its length is the impact speed (footstep and damage sounds scale with it).
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace aegis
