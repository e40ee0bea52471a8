#pragma once
// Colliders give an object a physical shape. Without a Rigidbody on the object or an ancestor the
// shape is level geometry (static); under one it becomes part of that body. A trigger collider
// blocks nothing and reports what enters and leaves it instead.
//
// A collider exists in the physics world only while it is enabled and its object active: a hidden
// object casts no shadow on rays and fires no triggers.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/layers.h"

namespace aegis {

class Rigidbody;
class PhysicsWorld;

// The geometry a collider stands for, in its object's local space before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 size{1.0f};  // box: full extents
    float radius = 0.5f;   // sphere and capsule
    float height = 2.0f;   // capsule: end to end, both caps included
    int direction = 1;     // capsule axis: 0 = X, 1 = Y, 2 = Z
    // Mesh: points and triangles (three indices each); the collider owns the storage.
    const std::vector<glm::vec3>* vertices = nullptr;
    const std::vector<int>* indices = nullptr;
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    // A trigger's: the layers of the objects it reports. Bodies on other layers pass through it
    // unheard and cost the step nothing; a trigger that reacts to the player alone says so here,
    // rather than testing every enemy's limbs in reach each step. Changed in code, it needs
    // refresh().
    int triggerLayers = AllLayers;
    glm::vec3 center{0.0f};  // offset of the shape in the object's local space (scaled with it)

    virtual ColliderShape shape() const = 0;

    // The body this collider moves with: a running Rigidbody on its object or the nearest ancestor
    // that has one; null for level geometry.
    Rigidbody* attachedRigidbody() const;

    // Field edits made straight after adding the collider, and changes of its object's scale, are
    // picked up at the next fixed step, as are edits from data (a script's set-field). Fields
    // written in code later (size, radius, center, isTrigger, mesh data) need this call: shapes
    // are not compared at every step.
    void refresh();

    void onEnable() override;
    void onDisable() override;

    // True until this collider's memory is released (later than its destruction, which only
    // marks it dead): contact events in flight check it before touching the collider.
    std::shared_ptr<const bool> existence() const { return exists_; }

private:
    std::shared_ptr<bool> exists_ = std::make_shared<bool>(true);
};

}  // namespace aegis
