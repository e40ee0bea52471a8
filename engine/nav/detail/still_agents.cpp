#include "engine/nav/detail/still_agents.h"

namespace aegis {
namespace {

bool isZero(const float* v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }

// Nowhere to go and not moving: the crowd gives it no desired velocity of its own this step.
bool holdsStill(const dtCrowdAgent& agent) {
    return agent.targetState == DT_CROWDAGENT_TARGET_NONE && isZero(agent.vel) && isZero(agent.dvel);
}

}  // namespace

AvoidanceCounts prepareStillAgents(dtCrowd& crowd, bool skip) {
    AvoidanceCounts counts;
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        const dtCrowdAgent& agent = *crowd.getAgent(i);
        if (!agent.active) continue;
        ++counts.agents;
        const bool avoid = !(skip && holdsStill(agent));
        if (avoid) ++counts.sampling;
        const bool avoiding = (agent.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
        if (avoiding == avoid) continue;
        dtCrowdAgentParams params = agent.params;
        params.updateFlags = static_cast<unsigned char>(avoid ? params.updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE
                                                              : params.updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE);
        crowd.updateAgentParameters(i, &params);
    }
    return counts;
}

}  // namespace aegis
