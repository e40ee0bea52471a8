/*
 * Builds the Bullet constraint for a Joint. One world-space frame at the anchor is expressed in
 * the space of each body, then handed to a hinge or cone twist along with limits converted from
 * degrees. The bodies' transforms are read at the moment of the call, so both must already stand
 * in the pose the joint should treat as its rest. The caller owns the result and must handle null.
 */
#include "engine/physics/detail/joint_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/joint.h"

namespace aegis::physics_detail {
namespace {

// A frame whose column `axisColumn` is `axis` (unit), the other two any perpendicular pair.
btMatrix3x3 frameAround(const glm::vec3& axis, int axisColumn) {
    // The reference must not run nearly parallel to the axis, or the cross product shrinks toward
    // zero and cannot be normalized. An axis of (0, 1, 0) therefore uses X, giving (0, 0, 1) as
    // first and (1, 0, 0) as second.
    const glm::vec3 reference = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 first = glm::normalize(glm::cross(reference, axis));
    const glm::vec3 second = glm::cross(axis, first);
    // Columns in cyclic order keep the frame right-handed whichever column holds the axis.
    glm::vec3 columns[3];
    columns[axisColumn] = axis;
    columns[(axisColumn + 1) % 3] = first;
    columns[(axisColumn + 2) % 3] = second;
    // btMatrix3x3 takes its elements row by row, so each group of three picks one component from
    // every column.
    return btMatrix3x3(columns[0].x, columns[1].x, columns[2].x, columns[0].y, columns[1].y, columns[2].y, columns[0].z,
                       columns[1].z, columns[2].z);
}

glm::vec3 usableAxis(const Joint& joint) {
    const glm::vec3 a = joint.axis;
    // The squared length is tested, so an axis shorter than about a millionth is refused, as is
    // one with a NaN or infinite component.
    if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z) && glm::dot(a, a) > 1e-12f)
        return glm::normalize(a);
    Log::line("Joint on '", joint.gameObject().name(), "': axis (", a.x, ", ", a.y, ", ", a.z,
              ") has no direction; using X");
    return {1.0f, 0.0f, 0.0f};
}

// A NaN or infinite angle becomes 0, so it never reaches the solver.
float radians(float degrees) { return std::isfinite(degrees) ? degrees * math::Deg2Rad : 0.0f; }

}  // namespace

std::unique_ptr<btTypedConstraint> buildConstraint(const Joint& joint, btRigidBody& own, btRigidBody* connected) {
    const GameObject& object = joint.gameObject();
    const glm::vec3 anchor = object.transformPoint(joint.anchor);
    const glm::vec3 axis = glm::normalize(object.rotation() * usableAxis(joint));
    const bool hinge = dynamic_cast<const HingeJoint*>(&joint) != nullptr;
    // Bullet hinges turn about their frame's Z; cone twists twist about X.
    const btTransform world(frameAround(axis, hinge ? 2 : 0), toBullet(anchor));
    // Both local frames derive from the same world frame, so they coincide at the start and angles
    // are measured from the current pose.
    const btTransform inOwn = own.getWorldTransform().inverse() * world;
    // Without a connected body this identity goes unused: the one-body constructors below pin the
    // joint to the world.
    const btTransform inConnected = connected ? connected->getWorldTransform().inverse() * world : btTransform();

    if (const auto* h = dynamic_cast<const HingeJoint*>(&joint)) {
        auto constraint = connected ? std::make_unique<btHingeConstraint>(own, *connected, inOwn, inConnected)
                                    : std::make_unique<btHingeConstraint>(own, inOwn);
        if (h->useLimits) {
            float low = radians(h->minAngle), high = radians(h->maxAngle);
            // Bullet takes a low limit above the high one to mean no limit at all, so 30 and -10
            // are exchanged to give -10 to 30.
            if (low > high) {
                Log::line("HingeJoint on '", object.name(), "': minAngle is above maxAngle; swapped");
                std::swap(low, high);
            }
            constraint->setLimit(low, high);
        }
        return constraint;
    }
    const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint);
    if (!cone) {
        Log::line("Joint on '", object.name(), "' is neither a hinge nor a cone twist; it holds nothing");
        return nullptr;
    }
    auto constraint = connected ? std::make_unique<btConeTwistConstraint>(own, *connected, inOwn, inConnected)
                                : std::make_unique<btConeTwistConstraint>(own, inOwn);
    // Each limit spans equally to both sides of the rest pose, so the sign carries nothing: -30
    // acts as 30.
    constraint->setLimit(std::abs(radians(cone->swingLimit1)), std::abs(radians(cone->swingLimit2)),
                         std::abs(radians(cone->twistLimit)));
    return constraint;
}

}  // namespace aegis::physics_detail
