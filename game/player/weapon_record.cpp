#include "game/player/weapon_record.h"

#include <array>
#include <string_view>

#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"

namespace aegis::game {
namespace {

constexpr std::array<std::string_view, 16> recordKeys{"weaponName", "damage",   "fireInterval",   "magazineSize",
                                                       "reloadTime", "range",    "automatic",      "zoomFieldOfView",
                                                       "spread",     "pellets",  "shotSound",      "reloadSound",
                                                       "emptySound", "viewModel", "recoil",        "tracerEvery"};

// Reads one optional key into `out` with the codecs scene fields use; "" or the reason.
template <class T>
std::string readKey(const Json& document, std::string_view key, T& out) {
    const auto it = document.find(key);
    if (it == document.end()) return {};
    if (auto reason = detail::readArgument<T>(*it, out); !reason.empty()) return std::string(key) + ": " + reason;
    return {};
}

// The first value a weapon cannot work with; "" when all are usable.
std::string checkValues(const WeaponRecord& record) {
    if (record.weaponName.empty()) return "weaponName: must name the weapon";
    if (record.damage < 0.0f) return "damage: must not be negative";
    if (record.fireInterval <= 0.0f) return "fireInterval: must be above 0";
    if (record.magazineSize < 1) return "magazineSize: must be at least 1";
    if (record.reloadTime < 0.0f) return "reloadTime: must not be negative";
    if (record.range <= 0.0f) return "range: must be above 0";
    if (record.zoomFieldOfView < 0.0f || record.zoomFieldOfView >= 180.0f) return "zoomFieldOfView: must be 0 to 180";
    if (record.spread < 0.0f || record.spread >= 90.0f) return "spread: must be 0 to 90";
    if (record.pellets < 1) return "pellets: must be at least 1";
    if (!(record.recoil >= 0.0f && record.recoil <= 20.0f)) return "recoil: must be 0 to 20";
    if (record.tracerEvery < 0) return "tracerEvery: must not be negative";
    return {};
}

}  // namespace

std::shared_ptr<WeaponRecord> parseWeaponRecord(const Json& document, const std::string& label, std::string& error) {
    if (!document.is_object()) {
        error = label + ": a weapon record is a JSON object";
        return nullptr;
    }
    if (auto unknown = unknownKey(document, recordKeys); !unknown.empty()) {
        error = label + ": " + unknown;
        return nullptr;
    }
    if (!document.contains("weaponName")) {
        error = label + ": weaponName is missing";
        return nullptr;
    }
    auto record = std::make_shared<WeaponRecord>();
    std::string reason;
    for (auto next : {readKey(document, "weaponName", record->weaponName), readKey(document, "damage", record->damage),
                      readKey(document, "fireInterval", record->fireInterval),
                      readKey(document, "magazineSize", record->magazineSize),
                      readKey(document, "reloadTime", record->reloadTime), readKey(document, "range", record->range),
                      readKey(document, "automatic", record->automatic),
                      readKey(document, "zoomFieldOfView", record->zoomFieldOfView),
                      readKey(document, "spread", record->spread), readKey(document, "pellets", record->pellets),
                      readKey(document, "shotSound", record->shotSound),
                      readKey(document, "reloadSound", record->reloadSound),
                      readKey(document, "emptySound", record->emptySound),
                      readKey(document, "viewModel", record->viewModel), readKey(document, "recoil", record->recoil),
                      readKey(document, "tracerEvery", record->tracerEvery)})
        if (reason.empty()) reason = next;
    if (reason.empty()) reason = checkValues(*record);
    if (!reason.empty()) {
        error = label + ": " + reason;
        return nullptr;
    }
    return record;
}

std::shared_ptr<WeaponRecord> loadWeaponRecord(const std::string& name, AssetRegistry& assets, std::string& error) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        error = "'" + name + "' is not a weapon record name";
        return nullptr;
    }
    const auto file = assets.contentRoot() / "weapons" / (name + ".json");
    auto document = readJsonFile(file, error);
    if (!document) return nullptr;
    auto record = parseWeaponRecord(*document, file.string(), error);
    if (record) record->setAssetName(name);
    return record;
}

std::shared_ptr<const WeaponRecord> fallbackWeaponRecord() {
    auto record = std::make_shared<WeaponRecord>();
    record->weaponName = "pistol";
    record->damage = 20.0f;
    record->fireInterval = 0.3f;
    record->magazineSize = 12;
    record->reloadTime = 1.2f;
    record->range = 60.0f;
    record->spread = 1.0f;
    record->viewModel = "weapons/pistol";
    record->setAssetName("fallback");
    return record;
}

}  // namespace aegis::game
