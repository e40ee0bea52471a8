#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace aegis {

Random::Random(std::uint32_t seed) : engine_(seed) {}

void Random::seed(std::uint32_t seed) { engine_.seed(seed); }

std::uint32_t Random::next() { return static_cast<std::uint32_t>(engine_()); }

std::uint32_t Random::below(std::uint32_t bound) {
    // Lemire's multiply-shift: the high word of x * bound is the draw; the few low words that
    // would favour some results are rejected.
    std::uint64_t product = static_cast<std::uint64_t>(next()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(next()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

double Random::unitInclusive() { return next() / 4294967295.0; }

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The widest span, INT_MIN..INT_MAX, still fits in 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + below(span));
}

float Random::range(float minInclusive, float maxInclusive) {
    const double a = minInclusive;
    const double b = maxInclusive;
    const auto drawn = static_cast<float>(a + (b - a) * unitInclusive());
    // Rounding to float must not step outside the bounds.
    return std::clamp(drawn, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::value() { return static_cast<float>(unitInclusive()); }

glm::vec3 Random::insideUnitSphere() {
    // Rejection from the enclosing cube keeps the points uniform over the ball.
    for (;;) {
        const glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    // Directions of uniform points in the ball are uniform on the sphere; points too close to
    // the centre are redrawn because they have no reliable direction.
    for (;;) {
        const glm::vec3 p = insideUnitSphere();
        const float lengthSq = glm::dot(p, p);
        if (lengthSq > 1e-6f) return p / std::sqrt(lengthSq);
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        const glm::vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Random& Random::global() {
    static Random instance;
    return instance;
}

}  // namespace aegis
