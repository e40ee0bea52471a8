#include "engine/nav/detail/agent_crowd.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/detail/crowd_setup.h"
#include "engine/nav/detail/heading.h"
#include "engine/nav/nav_mesh_agent.h"

namespace aegis {
namespace {

constexpr float arrivalTolerance = 0.05f;  // metres: the crowd slows down into its target, never quite at it
constexpr float movedTolerance = 1e-4f;    // metres: farther than this from where we put it, someone moved it
constexpr float minTurnSpeed = 0.1f;       // metres per second: slower drifts (nudges from neighbours) turn no one
constexpr float progressStep = 0.01f;      // metres closer that count as getting on
constexpr float stallSeconds = 0.5f;       // this long near the end without getting on, the walk is over
constexpr int maxCapacity = 4096;

glm::vec3 vec(const float* v) { return glm::vec3(v[0], v[1], v[2]); }

// The same point to the last bit (a kept answer about one point is the answer about the other).
bool sameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof(glm::vec3)) == 0; }

AgentShape shapeOf(const NavMeshAgent& agent) {
    return AgentShape{agent.radius(), agent.height(), agent.speed(), agent.acceleration()};
}

// Destroyed agents and objects read as gone before their memory is released at the end of the frame.
bool isLive(const NavMeshAgent& agent) { return agent.alive() && agent.gameObject().alive(); }

}  // namespace

AgentCrowd::~AgentCrowd() {
    for (Slot& slot : slots_)
        if (slot.agent) {
            slot.agent->crowd_ = nullptr;
            slot.agent->handle_ = -1;
        }
}

void AgentCrowd::setMesh(DetourMesh* mesh) {
    mesh_ = mesh;
    rebuildCrowd(capacity_);
}

void AgentCrowd::rebuildCrowd(int capacity) {
    crowd_.reset();
    const auto members = std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.agent != nullptr; });
    capacity_ = capacity;
    while (capacity_ < members && capacity_ < maxCapacity) capacity_ *= 2;
    for (Slot& slot : slots_) {
        slot.crowdIndex = -1;
        slot.target.reset();
        slot.wayFromRest.reset();
    }
    if (!mesh_) return;
    crowd_ = makeCrowd(mesh_->navMesh(), capacity_);
    if (!crowd_) {
        Log::line("Navigation crowd of ", capacity_, " agents could not be set up; agents stay where they are");
        return;
    }
    for (Slot& slot : slots_)
        if (slot.agent) {
            aim(slot);
            seat(slot);
        }
}

int AgentCrowd::join(NavMeshAgent& agent) {
    int handle = static_cast<int>(slots_.size());
    if (!freeSlots_.empty()) {
        handle = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slots_.emplace_back();
    }
    Slot& slot = slots_[static_cast<std::size_t>(handle)];
    slot = Slot{};
    slot.agent = &agent;
    // Taking its place on the mesh waits for the first frame: a scene's objects join before its
    // mesh is baked, and spawners place their objects after adding them.
    aim(slot);
    return handle;
}

void AgentCrowd::leave(int handle) {
    Slot& slot = slots_[static_cast<std::size_t>(handle)];
    unseat(slot);
    slot = Slot{};
    freeSlots_.push_back(handle);
}

bool AgentCrowd::destinationChanged(int handle) {
    Slot& slot = slots_[static_cast<std::size_t>(handle)];
    aim(slot);
    return slot.target.has_value();
}

void AgentCrowd::stoppedChanged(int handle) {
    Slot& slot = slots_[static_cast<std::size_t>(handle)];
    if (slot.crowdIndex < 0) return;
    if (slot.agent->stopped_) {
        crowd_->resetMoveTarget(slot.crowdIndex);
    } else if (slot.target) {
        restartProgress(slot);
        crowd_->requestMoveTarget(slot.crowdIndex, slot.target->polygon, &slot.target->position.x);
    }
}

void AgentCrowd::shapeChanged(int handle) {
    const Slot& slot = slots_[static_cast<std::size_t>(handle)];
    if (slot.crowdIndex < 0) return;
    // Its avoidance and neighbour range stay as the still agents' set-up left them for this step.
    const dtCrowdAgentParams& current = crowdAgent(slot)->params;
    dtCrowdAgentParams params = crowdAgentParams(shapeOf(*slot.agent));
    params.updateFlags = current.updateFlags;
    params.collisionQueryRange = current.collisionQueryRange;
    crowd_->updateAgentParameters(slot.crowdIndex, &params);
}

bool AgentCrowd::moved(int handle) {
    Slot& slot = slots_[static_cast<std::size_t>(handle)];
    relocate(slot);
    return slot.crowdIndex >= 0;
}

glm::vec3 AgentCrowd::velocity(int handle) const {
    const dtCrowdAgent* agent = crowdAgent(slots_[static_cast<std::size_t>(handle)]);
    return agent ? vec(agent->vel) : glm::vec3(0.0f);
}

float AgentCrowd::remainingDistance(int handle) const {
    const Slot& slot = slots_[static_cast<std::size_t>(handle)];
    if (!slot.agent->walking_ || !slot.target || !mesh_) return 0.0f;
    const dtCrowdAgent* agent = crowdAgent(slot);
    if (agent && agent->targetState == DT_CROWDAGENT_TARGET_VALID) {
        const dtPathCorridor& corridor = agent->corridor;
        return mesh_->corridorLength(vec(corridor.getPos()), vec(corridor.getTarget()), corridor.getPath(),
                                     corridor.getPathCount());
    }
    // Stopped, still being planned by the crowd, or not on the mesh yet: the way from where it stands.
    const glm::vec3 here = agent ? vec(agent->npos) : slot.agent->gameObject().position();
    if (!slot.wayFromRest || !sameBits(slot.wayFromRest->from, here)) {
        const auto start = mesh_->nearestAnywhere(here);
        slot.wayFromRest = Slot::WayFromRest{here, start ? mesh_->path(*start, *slot.target).length() : 0.0f};
    }
    return slot.wayFromRest->length;
}

bool AgentCrowd::hasPath(int handle) const {
    const Slot& slot = slots_[static_cast<std::size_t>(handle)];
    return slot.agent->walking_ && slot.target.has_value();
}

void AgentCrowd::update(float deltaTime) {
    if (!crowd_ || !(deltaTime > 0.0f)) return;
    for (Slot& slot : slots_) {
        if (!slot.agent || !isLive(*slot.agent)) continue;
        if (slot.crowdIndex < 0) {
            seat(slot);
        } else {
            const glm::vec3 offset = slot.agent->gameObject().position() - slot.placed;
            slot.untouched = offset == glm::vec3(0.0f);
            if (glm::dot(offset, offset) > movedTolerance * movedTolerance) relocate(slot);
        }
    }
    lastStep_ = prepareStillAgents(*crowd_, skipStill_);
    crowd_->update(deltaTime, nullptr);
    for (Slot& slot : slots_)
        if (slot.agent && slot.crowdIndex >= 0 && isLive(*slot.agent)) follow(slot, deltaTime);
}

void AgentCrowd::aim(Slot& slot) {
    slot.target.reset();
    slot.wayFromRest.reset();
    restartProgress(slot);
    if (mesh_ && slot.agent->walking_) slot.target = mesh_->nearestAnywhere(slot.agent->destination_);
    if (slot.crowdIndex < 0 || slot.agent->stopped_) return;
    // A destination with nowhere to walk to ends the walk toward the previous one too.
    if (slot.target)
        crowd_->requestMoveTarget(slot.crowdIndex, slot.target->polygon, &slot.target->position.x);
    else
        crowd_->resetMoveTarget(slot.crowdIndex);
}

void AgentCrowd::seat(Slot& slot) {
    if (!crowd_ || slot.crowdIndex >= 0 || !isLive(*slot.agent)) return;
    const auto spot = mesh_->nearestAnywhere(slot.agent->gameObject().position());
    if (!spot) return;
    const dtCrowdAgentParams params = crowdAgentParams(shapeOf(*slot.agent));
    const int index = crowd_->addAgent(&spot->position.x, &params);
    if (index < 0) {
        // A full crowd is set up again twice as large, with everyone (this agent too) in it.
        if (capacity_ < maxCapacity) {
            rebuildCrowd(capacity_ * 2);
        } else if (!fullReported_) {
            fullReported_ = true;
            Log::line("Navigation crowd is full at ", capacity_, " agents; more agents stay where they are");
        }
        return;
    }
    slot.crowdIndex = index;
    slot.untouched = false;
    place(slot, spot->position);
    restartProgress(slot);
    if (slot.target && !slot.agent->stopped_)
        crowd_->requestMoveTarget(index, slot.target->polygon, &slot.target->position.x);
}

void AgentCrowd::relocate(Slot& slot) {
    if (!crowd_) return;
    // Detour has no teleport: the agent leaves the crowd and joins again where its object now is.
    unseat(slot);
    seat(slot);
}

void AgentCrowd::unseat(Slot& slot) {
    if (crowd_ && slot.crowdIndex >= 0) crowd_->removeAgent(slot.crowdIndex);
    slot.crowdIndex = -1;
}

void AgentCrowd::place(Slot& slot, const glm::vec3& position) {
    GameObject& object = slot.agent->gameObject();
    object.setPosition(position);
    slot.placed = object.position();  // read back: under a parent the round trip is not exact
    slot.placedFrom = position;
}

void AgentCrowd::follow(Slot& slot, float deltaTime) {
    const dtCrowdAgent& agent = *crowd_->getAgent(slot.crowdIndex);
    // An agent standing where it was put is left alone: its object and everything under it keep
    // their world transforms.
    if (!slot.untouched || vec(agent.npos) != slot.placedFrom) place(slot, vec(agent.npos));
    const glm::vec3 velocity = vec(agent.vel);
    if (glm::length(velocity) > minTurnSpeed) {
        GameObject& object = slot.agent->gameObject();
        object.setRotation(turnTowardHeading(object.rotation(), velocity, slot.agent->angularSpeed_ * deltaTime));
    }
    if (slot.agent->walking_ && !slot.agent->stopped_ && slot.target && arrived(slot, deltaTime)) finish(slot);
}

bool AgentCrowd::arrived(Slot& slot, float deltaTime) {
    const dtCrowdAgent& agent = *crowd_->getAgent(slot.crowdIndex);
    if (agent.targetState == DT_CROWDAGENT_TARGET_FAILED) return true;  // no way there: the walk ends here
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    const float enough = std::max(slot.agent->stoppingDistance_, arrivalTolerance);
    // Within a body's width of the end an agent may get no closer: another agent stands there,
    // or the end lies on the mesh's edge, which the crowd steers clear of.
    const float near = enough + 2.0f * slot.agent->radius_;
    // The crowd keeps the next few corners; when the end is among them they tell the distance left.
    float left = 0.0f;
    glm::vec3 from = vec(agent.npos);
    for (int i = 0; i < agent.ncorners; ++i) {
        const glm::vec3 corner = vec(&agent.cornerVerts[i * 3]);
        left += glm::distance(from, corner);
        from = corner;
    }
    const bool endInSight = agent.ncorners == 0 || (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!endInSight) {
        if (left > near) return false;
        const dtPathCorridor& corridor = agent.corridor;
        left = mesh_->corridorLength(vec(corridor.getPos()), vec(corridor.getTarget()), corridor.getPath(),
                                     corridor.getPathCount());
    }
    if (left <= enough) return true;
    if (left > near) return false;
    if (left < slot.closest - progressStep) {
        slot.closest = left;
        slot.stalled = 0.0f;
        return false;
    }
    slot.stalled += deltaTime;
    return slot.stalled >= stallSeconds;
}

void AgentCrowd::restartProgress(Slot& slot) {
    slot.closest = std::numeric_limits<float>::infinity();
    slot.stalled = 0.0f;
}

void AgentCrowd::finish(Slot& slot) {
    crowd_->resetMoveTarget(slot.crowdIndex);
    slot.agent->walking_ = false;
    slot.target.reset();
    slot.wayFromRest.reset();
}

const dtCrowdAgent* AgentCrowd::crowdAgent(const Slot& slot) const {
    return crowd_ && slot.crowdIndex >= 0 ? crowd_->getAgent(slot.crowdIndex) : nullptr;
}

}  // namespace aegis
