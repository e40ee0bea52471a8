/*
 * Looks placements up by exact name in the order they were given, so the first of two duplicates
 * wins, and hands back a copy.
 */
#include "engine/packages/ads/reward_placements.h"

#include <utility>

namespace aegis {

RewardPlacements::RewardPlacements(std::vector<AdPlacement> placements) : placements_(std::move(placements)) {}

std::optional<AdPlacement> RewardPlacements::find(std::string_view name) const {
    // Keeps front() below from being called on an empty list, which is undefined; even the default
    // placement is then missing.
    if (placements_.empty()) return std::nullopt;
    if (name.empty()) return placements_.front();
    for (const auto& placement : placements_)
        if (placement.name == name) return placement;
    return std::nullopt;
}

}  // namespace aegis
