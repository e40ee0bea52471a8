#include "engine/nav/detail/crowd_setup.h"

#include <algorithm>

namespace aegis {
namespace {

// Agents wider than this still walk, but look for their neighbours less efficiently.
constexpr float typicalMaxRadius = 1.0f;

}  // namespace

float neighbourRange(float radius) { return radius * 12.0f; }

dtCrowdAgentParams crowdAgentParams(const AgentShape& shape) {
    dtCrowdAgentParams params{};
    params.radius = std::max(shape.radius, 0.01f);
    params.height = std::max(shape.height, 0.01f);
    params.maxSpeed = std::max(shape.speed, 0.0f);
    params.maxAcceleration = std::max(shape.acceleration, 0.0f);
    // Neighbours and walls within a dozen radii are steered around; corners within thirty radii
    // are cut when the way is clear.
    params.collisionQueryRange = neighbourRange(params.radius);
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                         DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

CrowdPtr makeCrowd(dtNavMesh& mesh, int capacity) {
    CrowdPtr crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, typicalMaxRadius, &mesh)) return nullptr;
    // Adaptive velocity sampling: seven directions, two rings, three refinements. Fine enough
    // for a squad passing in a corridor, cheap enough for hundreds of agents.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    return crowd;
}

}  // namespace aegis
