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

    void onEnable() override;
    void onDisable() override;
};

// One axis of rotation: knees and elbows. Without limits it turns freely (doors, wheels).
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minAngle = -90.0f;
    float maxAngle = 90.0f;
};

// A ball joint with a cone of swing around `axis` and a twist about it: shoulders, hips, neck.
class ConeTwistJoint : public Joint {
public:
    float swingLimit1 = 45.0f;  // swing toward the first direction perpendicular to `axis`
    float swingLimit2 = 45.0f;  // swing toward the second
    float twistLimit = 20.0f;   // twist either way about `axis`
};

}  // namespace aegis
