#include "game/menu/campaign_record.h"

#include <array>
#include <string_view>

#include "engine/data/scene_loader.h"

namespace aegis::game {

std::shared_ptr<CampaignRecord> parseCampaignRecord(const Json& document, const std::string& label, std::string& error) {
    constexpr std::array<std::string_view, 1> recordKeys{"levels"};
    constexpr std::array<std::string_view, 1> levelKeys{"title"};
    if (!document.is_object() || !document.contains("levels") || !document["levels"].is_array()) {
        error = label + ": a campaign record is an object with a list of \"levels\"";
        return nullptr;
    }
    if (auto unknown = unknownKey(document, recordKeys); !unknown.empty()) {
        error = label + ": " + unknown;
        return nullptr;
    }
    auto record = std::make_shared<CampaignRecord>();
    const Json& levels = document["levels"];
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Json& level = levels[i];
        const std::string where = label + ": levels: item " + std::to_string(i);
        if (!level.is_object() || !level.contains("title") || !level["title"].is_string() ||
            level["title"].get<std::string>().empty()) {
            error = where + ": needs a \"title\" text";
            return nullptr;
        }
        if (auto unknown = unknownKey(level, levelKeys); !unknown.empty()) {
            error = where + ": " + unknown;
            return nullptr;
        }
        record->levels.push_back({level["title"].get<std::string>()});
    }
    if (record->levels.empty()) {
        error = label + ": the campaign has no levels";
        return nullptr;
    }
    return record;
}

std::shared_ptr<CampaignRecord> loadCampaignRecord(const std::string& name, AssetRegistry& assets, std::string& error) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        error = "'" + name + "' is not a campaign record name";
        return nullptr;
    }
    const auto file = assets.contentRoot() / "menu" / (name + ".json");
    auto document = readJsonFile(file, error);
    if (!document) return nullptr;
    auto record = parseCampaignRecord(*document, file.string(), error);
    if (record) record->setAssetName(name);
    return record;
}

}  // namespace aegis::game
