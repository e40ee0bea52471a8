#pragma once
// How the crowd that walks the agents is tuned: steering, avoidance of one another and the
// Detour parameters of one agent. Shared with the benchmark, so it measures the same crowd.
#include <recastnavigation/DetourCrowd.h>

#include "engine/nav/detail/detour_ptr.h"

namespace aegis {

struct AgentShape {
    float radius = 0.4f;
    float height = 1.8f;
    float speed = 3.5f;         // metres per second
    float acceleration = 8.0f;  // metres per second squared
};

dtCrowdAgentParams crowdAgentParams(const AgentShape& shape);
// How far round an agent of this radius the crowd looks for neighbours and walls to steer round.
float neighbourRange(float radius);

// A crowd of `capacity` agents on the mesh; null when Detour cannot set it up.
CrowdPtr makeCrowd(dtNavMesh& mesh, int capacity);

}  // namespace aegis
