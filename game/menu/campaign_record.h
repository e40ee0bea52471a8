#pragma once
// The campaign as the menu offers it: one entry per mission, in the order of the gameplay scene's
// level list, read from content/menu/<name>.json. Its length is the number of level buttons.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/data/asset_registry.h"
#include "engine/data/json_fwd.h"

namespace aegis::game {

struct CampaignLevel {
    std::string title;  // the mission's name on its button ("Warehouse")
};

struct CampaignRecord : Asset {
    std::vector<CampaignLevel> levels;
};

// The record of a JSON document, or what is wrong with it, prefixed by `label`.
Result<std::shared_ptr<CampaignRecord>> parseCampaignRecord(const Json& document, const std::string& label);
// The asset loader: "campaign" reads content/menu/campaign.json.
Result<std::shared_ptr<CampaignRecord>> loadCampaignRecord(const std::string& name, AssetRegistry& assets);

}  // namespace aegis::game
