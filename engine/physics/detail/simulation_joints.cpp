// Joints are built lazily, at the first step where both of their bodies exist, and rebuilt when
// their fields change; a body going away releases the joints that hold it.
#include <utility>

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
    const Joint::Limits limits = joint.limits();
    sig.useLimits = limits.used;
    sig.limits = limits.values;
    return sig;
}

}  // namespace

void Simulation::addJoint(Joint& joint) {
    auto [it, inserted] = jointEntries_.try_emplace(&joint, nullptr);
    if (!inserted) return;
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    it->second = entry.get();
    joints_.push_back(std::move(entry));
    jointsDirty_ = true;
}

// The entry is emptied now and dropped from the list at the next step, so a ragdoll's joints going
// one by one do not each shift the whole list, and the order the rest are built in stays the same.
void Simulation::removeJoint(Joint& joint) {
    const auto it = jointEntries_.find(&joint);
    if (it == jointEntries_.end()) return;
    releaseJoint(*it->second);
    it->second->joint = nullptr;
    jointEntries_.erase(it);
    removedJoints_ = true;
    jointsDirty_ = true;
}

void Simulation::releaseJoint(JointEntry& entry) {
    if (entry.constraint) {
        world_->removeConstraint(entry.constraint.get());
        jointsDirty_ = true;  // built again once its bodies stand (or let go, when one was destroyed)
    }
    entry.constraint.reset();
    for (Body* body : {entry.a, entry.b})
        if (body) std::erase(body->joints, &entry);
    entry.a = entry.b = nullptr;
}

void Simulation::releaseJointsOf(Body& body) {
    const auto held = std::exchange(body.joints, {});
    for (JointEntry* entry : held) releaseJoint(*entry);
}

// Only after something came or went: a crowd of figures whose ragdoll joints wait for their
// deaths costs nothing at the steps in between.
void Simulation::buildJoints() {
    if (!std::exchange(jointsDirty_, false)) return;
    if (std::exchange(removedJoints_, false))
        std::erase_if(joints_, [](const std::unique_ptr<JointEntry>& entry) { return entry->joint == nullptr; });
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
    // A body not in the world yet (hidden, disabled, riding in its figure's body until the
    // ragdoll goes limp): tried again when bodies come.
    const auto waiting = [](const Body* body) { return !body || body->host || !body->inWorld; };
    if (waiting(a) || (sig.connected && waiting(b))) return;
    entry.constraint = buildConstraint(joint, *a->rigid(), b ? b->rigid() : nullptr);
    if (!entry.constraint) {
        entry.refused = true;
        return;
    }
    entry.a = a;
    entry.b = b;
    a->joints.push_back(&entry);
    if (b && b != a) b->joints.push_back(&entry);
    world_->addConstraint(entry.constraint.get(), !joint.enableCollision);
}

}  // namespace aegis::physics_detail
