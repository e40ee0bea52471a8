#include "engine/nav/detail/still_agents.h"

#include <algorithm>

#include "engine/nav/detail/crowd_setup.h"

namespace aegis {
namespace {

bool isZero(const float* v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }

// Nowhere to go and not moving: the crowd gives it no desired velocity of its own this step.
bool holdsStill(const dtCrowdAgent& agent) {
    return agent.targetState == DT_CROWDAGENT_TARGET_NONE && isZero(agent.vel) && isZero(agent.dvel);
}

unsigned char withAvoidance(unsigned char flags, bool avoid) {
    return static_cast<unsigned char>(avoid ? flags | DT_CROWD_OBSTACLE_AVOIDANCE
                                            : flags & ~DT_CROWD_OBSTACLE_AVOIDANCE);
}

}  // namespace

AvoidanceCounts prepareStillAgents(dtCrowd& crowd, bool skip) {
    float widest = 0.0f;
    for (int i = 0; i < crowd.getAgentCount(); ++i)
        if (const dtCrowdAgent& agent = *crowd.getAgent(i); agent.active)
            widest = std::max(widest, agent.params.radius);

    AvoidanceCounts counts;
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        const dtCrowdAgent& agent = *crowd.getAgent(i);
        if (!agent.active) continue;
        ++counts.agents;
        const bool still = holdsStill(agent);
        const bool avoid = !(skip && still);
        const float whole = neighbourRange(agent.params.radius);
        const float range = still ? std::min(agent.params.radius + widest, whole) : whole;
        counts.sampling += avoid ? 1 : 0;
        const bool avoiding = (agent.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
        if (avoiding == avoid && agent.params.collisionQueryRange == range) continue;
        // Setting off: the walls it knows were looked for within its narrowed range; the step
        // looks again over the whole one.
        const bool widening = range > agent.params.collisionQueryRange;
        dtCrowdAgentParams params = agent.params;
        params.updateFlags = withAvoidance(params.updateFlags, avoid);
        params.collisionQueryRange = range;
        crowd.updateAgentParameters(i, &params);
        if (widening) crowd.getEditableAgent(i)->boundary.reset();
    }
    return counts;
}

}  // namespace aegis
