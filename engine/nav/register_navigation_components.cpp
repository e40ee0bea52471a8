/*
 * Ties NavMeshAgent to the names that scene data and scripts use: the type is added to the
 * registry, and the result goes to describe, a member because the fields it binds are private.
 */
#include "engine/nav/register_navigation_components.h"

#include "engine/data/type_registry.h"
#include "engine/nav/nav_mesh_agent.h"

namespace aegis {

void NavMeshAgent::describe(ComponentType<NavMeshAgent>& type) {
    using Agent = NavMeshAgent;
    // The cast on setDestination picks the overload taking three floats, as its bare address would
    // be ambiguous.
    type.field("speed", &Agent::speed_)
        .field("angularSpeed", &Agent::angularSpeed_)
        .field("acceleration", &Agent::acceleration_)
        .field("stoppingDistance", &Agent::stoppingDistance_)
        .field("radius", &Agent::radius_)
        .field("height", &Agent::height_)
        .operation("setDestination", static_cast<bool (Agent::*)(float, float, float)>(&Agent::setDestination))
        .operation("stop", &Agent::stop)
        .operation("resume", &Agent::resume);
}

void registerNavigationComponents(TypeRegistry& registry) {
    auto agent = registry.add<NavMeshAgent>("NavMeshAgent");
    NavMeshAgent::describe(agent);
}

}  // namespace aegis
