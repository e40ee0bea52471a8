#pragma once
// Walking a navigation path by its corners: which way to head from where the walker stands, and
// when it has arrived. Heights are left to the ground the walker stands on.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace aegis::game {

class CornerWalk {
public:
    static constexpr float ReachedDistance = 0.25f;  // metres, across the ground

    CornerWalk() = default;
    explicit CornerWalk(std::vector<glm::vec3> corners) : corners_(std::move(corners)) {}

    bool active() const { return next_ < corners_.size(); }
    // The unit direction across the ground toward the next corner not yet reached from `position`;
    // empty once the last corner is reached.
    std::optional<glm::vec3> heading(const glm::vec3& position);
    void clear() {
        corners_.clear();
        next_ = 0;
    }

private:
    std::vector<glm::vec3> corners_;
    std::size_t next_ = 0;
};

}  // namespace aegis::game
