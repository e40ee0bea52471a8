#pragma once
// Leaves out the avoidance sampling of agents holding still: no destination (or stopped) and at
// rest. Detour lays its velocity samples out along the desired velocity, so for an agent that
// wants none every sample is "stand still", which is what the crowd takes without sampling too:
// the crowd walks bit for bit the same, and a squad holding its ground costs only its neighbour
// search and collisions. Every other agent samples as before.
#include <recastnavigation/DetourCrowd.h>

namespace aegis {

struct AvoidanceCounts {
    int agents = 0;    // in the crowd
    int sampling = 0;  // of them sampling avoidance
};

// Turns avoidance off for the coming step on the crowd's agents holding still (on none when
// `skip` is false) and on for the rest: every agent of ours wants it. Call it right before each
// dtCrowd::update.
AvoidanceCounts prepareStillAgents(dtCrowd& crowd, bool skip);

}  // namespace aegis
