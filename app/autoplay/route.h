#pragma once
// A walk over the navigation mesh to a goal: the corners to pass, planned again now and then (the
// goal moves, a door opens) and when the walker strays.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace aegis {
class NavigationService;
}

namespace aegis::autoplay {

class Route {
public:
    // The point to head for now on the way from `feet` to `goal`, none when there (or no way).
    std::optional<glm::vec3> nextStop(const NavigationService* navigation, const glm::vec3& feet, const glm::vec3& goal,
                                      float frameSeconds);
    void forget() { corners_.clear(); }

    static constexpr float replanSeconds = 0.75f;
    static constexpr float cornerReached = 0.5f;  // metres, in the ground plane
    static constexpr float arrival = 1.0f;

private:
    std::vector<glm::vec3> corners_;
    std::size_t next_ = 0;
    glm::vec3 plannedGoal_{0.0f};
    float sincePlanned_ = 0.0f;
};

// Metres in the ground plane.
float groundDistance(const glm::vec3& a, const glm::vec3& b);

}  // namespace aegis::autoplay
