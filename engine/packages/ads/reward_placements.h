#pragma once
// The rewarded video placements a service knows, and what each one pays.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/packages/ads/ad_types.h"

namespace aegis {

class RewardPlacements {
public:
    static AdPlacement defaultPlacement() { return {"DefaultRewardedVideo", "Reward", 1}; }

    explicit RewardPlacements(std::vector<AdPlacement> placements = {defaultPlacement()});

    // The placement of that name; an empty name is the first one listed, the default.
    std::optional<AdPlacement> find(std::string_view name) const;

private:
    std::vector<AdPlacement> placements_;
};

}  // namespace aegis
