#pragma once
// Seeded random numbers that replay identically on every machine: the same seed gives the same
// sequence, which the `--seed` option, replays and bug reports depend on. The engine's raw output
// is fixed by the C++ standard; every draw is derived from it here rather than through the
// standard distributions, whose results differ between library versions.
#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace aegis {

class Random {
public:
    explicit Random(std::uint32_t seed = 1);

    void seed(std::uint32_t seed);

    // Whole number in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int range(int minInclusive, int maxExclusive);
    // Fraction in [minInclusive, maxInclusive]; with the bounds reversed it still lands between them.
    float range(float minInclusive, float maxInclusive);
    // Fraction in [0, 1], both ends included.
    float value();

    glm::vec3 insideUnitSphere();
    glm::vec3 onUnitSphere();
    glm::vec2 insideUnitCircle();

    // The process-wide generator, seeded by the game from `--seed`. Not synchronised: draw from
    // it on the main thread only.
    static Random& global();
    static int Range(int minInclusive, int maxExclusive) { return global().range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return global().range(minInclusive, maxInclusive); }
    static float Value() { return global().value(); }

private:
    std::uint32_t next();
    // Uniform in [0, bound) without modulo bias; bound must be non-zero.
    std::uint32_t below(std::uint32_t bound);
    double unitInclusive();

    std::mt19937 engine_;
};

}  // namespace aegis
