/*
 * Turns a campaign's JSON file into a list of level titles, giving up at the first problem with an
 * error that says where it lies. The loader vets the name, reads the file and leaves the content
 * to the parser; only a record that parsed gets its asset name.
 */
#include "game/menu/campaign_record.h"

#include <array>
#include <string_view>

#include "engine/data/json_file.h"

namespace aegis::game {

Result<std::shared_ptr<CampaignRecord>> parseCampaignRecord(const Json& document, const std::string& label) {
    constexpr std::array<std::string_view, 1> recordKeys{"levels"};
    constexpr std::array<std::string_view, 1> levelKeys{"title"};
    // The order matters: each test relies on the one before it, and the loop below relies on
    // "levels" being a list.
    if (!document.is_object() || !document.contains("levels") || !document["levels"].is_array())
        return Error{label + ": a campaign record is an object with a list of \"levels\""};
    if (auto known = checkKeys(document, recordKeys); !known) return Error{label + ": " + known.error()};
    auto record = std::make_shared<CampaignRecord>();
    const Json& levels = document["levels"];
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Json& level = levels[i];
        // Items count from 0, so a fault in the second level is reported as "levels: item 1".
        const std::string where = label + ": levels: item " + std::to_string(i);
        if (!level.is_object() || !level.contains("title") || !level["title"].is_string() ||
            level["title"].get<std::string>().empty())
            return Error{where + ": needs a \"title\" text"};
        if (auto known = checkKeys(level, levelKeys); !known) return Error{where + ": " + known.error()};
        record->levels.push_back({level["title"].get<std::string>()});
    }
    // An empty list passes through the loop without error, so it is refused here; a returned
    // record has at least one level.
    if (record->levels.empty()) return Error{label + ": the campaign has no levels"};
    return record;
}

Result<std::shared_ptr<CampaignRecord>> loadCampaignRecord(const std::string& name, AssetRegistry& assets) {
    // The name becomes part of a path, where ".." would climb out of the menu folder and a leading
    // slash would make it absolute. The empty test must stay first, because front() on an empty
    // string is undefined.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
        return Error{"'" + name + "' is not a campaign record name"};
    const auto file = assets.contentRoot() / "menu" / (name + ".json");
    const auto document = readJsonFile(file);
    if (!document) return Error{document.error()};
    auto record = parseCampaignRecord(*document, file.string());
    if (record) (*record)->setAssetName(name);
    return record;
}

}  // namespace aegis::game
