/*
 * Adds up a route's straight stretches; fewer than two corners give 0.
 */
#include "engine/nav/nav_path.h"

namespace aegis {

float NavPath::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

}  // namespace aegis
