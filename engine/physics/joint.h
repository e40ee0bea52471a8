#pragma once
// Joints hold the Rigidbody on their object to another body (or to the world when `connectedBody`
// is empty). The pose both bodies have when the joint is built is its rest pose, so a ragdoll is
// jointed as it stands. Anchors and axes are in the joint object's local space; limits in degrees.
//
// A joint is built at the first fixed step where both bodies exist, so the order in which parts of
// a ragdoll are created or enabled does not matter. Bodies held by a joint do not collide with each
// other unless `enableCollision` is set.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {

class Rigidbody;

class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    bool enableCollision = false;

    // What the joint's kind limits, for telling when it must be rebuilt: a virtual call rather
    // than a type test per joint and step (a level of ragdolls holds thousands of joints).
    struct Limits {
        glm::vec3 values{0.0f};
        bool used = false;
    };
    virtual Limits limits() const { return {}; }

    void onEnable() override;
    void onDisable() override;
};

// One axis of rotation: knees and elbows. Without limits it turns freely (doors, wheels).
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minAngle = -90.0f;
    float maxAngle = 90.0f;

    Limits limits() const override { return {{minAngle, maxAngle, 0.0f}, useLimits}; }
};

// A ball joint with a cone of swing around `axis` and a twist about it: shoulders, hips, neck.
class ConeTwistJoint : public Joint {
public:
    float swingLimit1 = 45.0f;  // swing toward the first direction perpendicular to `axis`
    float swingLimit2 = 45.0f;  // swing toward the second
    float twistLimit = 20.0f;   // twist either way about `axis`

    Limits limits() const override { return {{swingLimit1, swingLimit2, twistLimit}, false}; }
};

}  // namespace aegis
