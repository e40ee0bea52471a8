/*
 * Surveys a square grid around the feet, then hands out the nearest unvisited place on each call.
 * The survey runs only while the list is empty, so the places stay centred on where it was made
 * until forget clears them. Coming near a place marks it visited, not being handed it, so repeated
 * calls can return the same one.
 */
#include "app/autoplay/explorer.h"

#include "app/autoplay/route.h"
#include "engine/nav/navigation_service.h"

namespace aegis::autoplay {

void Explorer::survey(const NavigationService& navigation, const glm::vec3& feet) {
    for (float x = -reach; x <= reach; x += spacing)
        for (float z = -reach; z <= reach; z += spacing) {
            const auto point = navigation.samplePosition(feet + glm::vec3(x, 0.0f, z), spacing * 0.5f);
            if (!point) continue;
            bool known = false;
            // Neighbouring samples can land on nearly the same spot; one within 3 m of a stored
            // place is dropped.
            for (const Place& place : places_) known = known || groundDistance(place.point, *point) < spacing * 0.5f;
            // Only the places a walk from here gets to: a crate top or a walled-off room is no place to go.
            if (!known && navigation.calculatePath(feet, *point).status == NavPathStatus::Complete)
                places_.push_back({*point, false});
        }
}

std::optional<glm::vec3> Explorer::next(const NavigationService* navigation, const glm::vec3& feet) {
    if (!navigation) return std::nullopt;
    if (places_.empty()) survey(*navigation, feet);
    if (places_.empty()) return std::nullopt;
    const Place* best = nullptr;
    for (int round = 0; round < 2 && !best; ++round) {
        for (Place& place : places_) {
            if (groundDistance(place.point, feet) < visitedWithin) place.visited = true;
            if (!place.visited && (!best || groundDistance(place.point, feet) < groundDistance(best->point, feet)))
                best = &place;
        }
        // The cleared flags let the second round choose again, though places within 3 m of the
        // feet are marked at once; if there are no others, the result is empty.
        if (!best)
            for (Place& place : places_) place.visited = false;  // everywhere seen: look again
    }
    return best ? std::optional<glm::vec3>(best->point) : std::nullopt;
}

}  // namespace aegis::autoplay
