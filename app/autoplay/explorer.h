#pragma once
// Where to look when the radar shows nothing and the briefing says the enemy is somewhere ahead: the
// walkable places of the level, each visited once, the nearest first, as a person searches a
// building room by room.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace aegis {
class NavigationService;
}

namespace aegis::autoplay {

class Explorer {
public:
    // The nearest place not yet visited; once all were, the search starts over.
    std::optional<glm::vec3> next(const NavigationService* navigation, const glm::vec3& feet);
    void forget() { places_.clear(); }

    static constexpr float spacing = 6.0f;  // metres between two places to visit
    static constexpr float reach = 60.0f;   // how far out from the start the search looks, each way
    static constexpr float visitedWithin = 3.0f;

private:
    struct Place {
        glm::vec3 point;
        bool visited;
    };
    void survey(const NavigationService& navigation, const glm::vec3& feet);
    std::vector<Place> places_;
};

}  // namespace aegis::autoplay
