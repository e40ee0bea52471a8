// Joints are built lazily, at the first step where both of their bodies exist, and rebuilt when
// their fields change; a body going away releases the joints that hold it.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/detail/joint_builder.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace aegis::physics_detail {
namespace {

JointSignature signatureOf(const Joint& joint) {
    JointSignature sig;
    sig.connected = joint.connectedBody.get();
    sig.anchor = joint.anchor;
    sig.axis = joint.axis;
    sig.enableCollision = joint.enableCollision;
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        sig.useLimits = hinge->useLimits;
        sig.limits = {hinge->minAngle, hinge->maxAngle, 0.0f};
    } else if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        sig.limits = {cone->swingLimit1, cone->swingLimit2, cone->twistLimit};
    }
    return sig;
}

}  // namespace

void Simulation::addJoint(Joint& joint) {
    for (const auto& entry : joints_)
        if (entry->joint == &joint) return;
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    joints_.push_back(std::move(entry));
}

void Simulation::removeJoint(Joint& joint) {
    std::erase_if(joints_, [&](const std::unique_ptr<JointEntry>& entry) {
        if (entry->joint != &joint) return false;
        releaseJoint(*entry);
        return true;
    });
}

void Simulation::releaseJoint(JointEntry& entry) {
    if (entry.constraint) world_->removeConstraint(entry.constraint.get());
    entry.constraint.reset();
    entry.a = entry.b = nullptr;
}

void Simulation::releaseJointsOf(const Body& body) {
    for (auto& entry : joints_)
        if (entry->constraint && (entry->a == &body || entry->b == &body)) releaseJoint(*entry);
}

void Simulation::buildJoints() {
    for (auto& entry : joints_) buildJoint(*entry);
}

void Simulation::buildJoint(JointEntry& entry) {
    Joint& joint = *entry.joint;
    const JointSignature sig = signatureOf(joint);
    if (sig != entry.signature) {
        // The body it held was destroyed (or let go of): a limb is not pinned to the air in its place.
        const bool letGo = entry.signature.connected && !sig.connected;
        releaseJoint(entry);
        entry.signature = sig;
        entry.refused = letGo;
    }
    if (entry.constraint || entry.refused) return;

    auto refuse = [&](const char* why) {
        Log::line("Joint on '", joint.gameObject().name(), "' ", why);
        entry.refused = true;
    };
    Rigidbody* own = joint.gameObject().getComponent<Rigidbody>();
    if (!own) return refuse("needs a Rigidbody on its object; it holds nothing");
    if (sig.connected == own) return refuse("is connected to its own body; it holds nothing");
    Body* a = bodyFor(own);
    Body* b = bodyFor(sig.connected);
    // A body not in the world yet (hidden, disabled): tried again next step.
    if (!a || !a->inWorld || (sig.connected && (!b || !b->inWorld))) return;
    entry.constraint = buildConstraint(joint, *a->rigid(), b ? b->rigid() : nullptr);
    if (!entry.constraint) {
        entry.refused = true;
        return;
    }
    entry.a = a;
    entry.b = b;
    world_->addConstraint(entry.constraint.get(), !joint.enableCollision);
}

}  // namespace aegis::physics_detail
