#pragma once
// Agents holding still (no destination or stopped, at rest) cost the crowd as little as they can.
//
// They skip their avoidance sampling: Detour lays its velocity samples out along the desired
// velocity, so for an agent that wants none every sample is "stand still", which is what the
// crowd takes without sampling too: the crowd walks bit for bit the same, and a squad holding its
// ground costs only its neighbour search and collisions.
//
// And they look for neighbours only as far as one can touch them (their radius and the widest
// agent's): all a still agent does with its neighbours is being pushed apart from those it
// overlaps, and the search over the whole avoidance range, a dozen radii every frame for every
// agent standing to shoot, was the largest part of the crowd's step. When one sets off again it
// looks over the whole range at once, walls included. Not quite bit for bit: Detour's neighbour
// search keeps a limited number of candidates, so in a very dense crowd the long search may have
// left out an overlapping neighbour that the short one finds.
#include <recastnavigation/DetourCrowd.h>

namespace aegis {

struct AvoidanceCounts {
    int agents = 0;    // in the crowd
    int sampling = 0;  // of them sampling avoidance
};

// Sets the crowd's agents up for the coming step: those holding still narrowed and (unless
// `skip` is false) not sampling, the rest sampling over their whole range. Call it right before
// each dtCrowd::update.
AvoidanceCounts prepareStillAgents(dtCrowd& crowd, bool skip);

}  // namespace aegis
