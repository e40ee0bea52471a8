#pragma once
// A Rigidbody makes an object's colliders (and those of its children without a Rigidbody of their
// own) one moving body. Dynamic bodies are driven by gravity, forces and contacts and write their
// pose back to the object after every fixed step; kinematic bodies follow the object's transform
// (animation, scripted doors) and push dynamic bodies without being pushed.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis {

class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, applied over the next fixed step
    Impulse,         // newton-seconds, at once: velocity changes by impulse / mass
    VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody : public Component {
public:
    float mass = 1.0f;  // kilograms; a non-positive mass is read as 1 (with a log line)
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;          // per second: without other forces speed falls as 1 / (1 + drag * dt) per step
    float angularDrag = 0.05f;  // the same for spin

    // Linear velocity in metres per second and spin in radians per second, world axes.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& angularVelocity);

    // In world axes, through the centre of mass. Kinematic bodies ignore them.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // Switching to dynamic wakes the body and lets it fall (a ragdoll on death); its velocity is
    // the one its animated motion had, so a running body keeps running as it falls.
    void setKinematic(bool kinematic);
    // Field edits made after the body joined the world (mass, drag, isKinematic written directly)
    // take effect through this; edits straight after adding the component need no call.
    void refresh();
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

private:
    // Set before the body exists in the physics world (or while physics is absent); applied when it appears.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
};

}  // namespace aegis
