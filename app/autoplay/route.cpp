/*
 * Steers a walker along a cached navigation path, handing out one corner at a time and replanning
 * inside the same call when the path is empty, old or aimed at a goal that has moved.
 */
#include "app/autoplay/route.h"

#include "engine/nav/navigation_service.h"

namespace aegis::autoplay {

float groundDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

std::optional<glm::vec3> Route::nextStop(const NavigationService* navigation, const glm::vec3& feet,
                                         const glm::vec3& goal, float frameSeconds) {
    sincePlanned_ += frameSeconds;
    // An empty list counts as stale, so after an invalid path or forget() the next call plans
    // again without waiting out replanSeconds.
    const bool stale = corners_.empty() || sincePlanned_ >= replanSeconds || groundDistance(goal, plannedGoal_) > 1.0f;
    if (stale && navigation) {
        const NavPath path = navigation->calculatePath(feet, goal);
        corners_ = path.status == NavPathStatus::Invalid ? std::vector<glm::vec3>{} : path.corners;
        next_ = corners_.size() > 1 ? 1 : 0;
        plannedGoal_ = goal;
        sincePlanned_ = 0.0f;
    }
    while (next_ < corners_.size() && groundDistance(feet, corners_[next_]) < cornerReached) ++next_;
    if (next_ >= corners_.size()) return std::nullopt;
    // The last corner is the reachable point nearest the goal: close enough to it is there.
    if (next_ + 1 == corners_.size() && groundDistance(feet, corners_[next_]) < arrival) return std::nullopt;
    return corners_[next_];
}

}  // namespace aegis::autoplay
