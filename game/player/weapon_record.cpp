/*
 * Turns a weapon's JSON file into a checked record. loadWeaponRecord builds the path and reads the
 * file, and parseWeaponRecord fills a fresh record through the key table, then passes it to
 * checkValues. A failure at any stage comes back as an error instead of a half-usable record. The
 * fallback record is built in code and needs no file.
 */
#include "game/player/weapon_record.h"

#include "engine/data/json_file.h"
#include "engine/data/record_type.h"

namespace aegis::game {
namespace {

// The first value a weapon cannot work with.
Status checkValues(const WeaponRecord& record) {
    // Tests run in order and stop at the first failure, so a file with two bad values reports only
    // the earlier one.
    if (record.weaponName.empty()) return Error{"weaponName: must name the weapon"};
    if (record.damage < 0.0f) return Error{"damage: must not be negative"};
    if (record.fireInterval <= 0.0f) return Error{"fireInterval: must be above 0"};
    if (record.magazineSize < 1) return Error{"magazineSize: must be at least 1"};
    if (record.reloadTime < 0.0f) return Error{"reloadTime: must not be negative"};
    if (record.range <= 0.0f) return Error{"range: must be above 0"};
    // 0 passes because it means no zoom; 180 itself is refused.
    if (record.zoomFieldOfView < 0.0f || record.zoomFieldOfView >= 180.0f)
        return Error{"zoomFieldOfView: must be 0 to 180"};
    if (record.spread < 0.0f || record.spread >= 90.0f) return Error{"spread: must be 0 to 90"};
    if (record.pellets < 1) return Error{"pellets: must be at least 1"};
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(record.recoil >= 0.0f && record.recoil <= 20.0f)) return Error{"recoil: must be 0 to 20"};
    if (record.tracerEvery < 0) return Error{"tracerEvery: must not be negative"};
    return {};
}

}  // namespace

const RecordType<WeaponRecord>& weaponRecordType() {
    using R = WeaponRecord;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Only weaponName is marked Required.
    static const RecordType<R> type = RecordType<R>("weapon record")
                                          .key("weaponName", &R::weaponName, RecordType<R>::Presence::Required)
                                          .key("damage", &R::damage)
                                          .key("fireInterval", &R::fireInterval)
                                          .key("magazineSize", &R::magazineSize)
                                          .key("reloadTime", &R::reloadTime)
                                          .key("range", &R::range)
                                          .key("automatic", &R::automatic)
                                          .key("zoomFieldOfView", &R::zoomFieldOfView)
                                          .key("spread", &R::spread)
                                          .key("pellets", &R::pellets)
                                          .key("shotSound", &R::shotSound)
                                          .key("reloadSound", &R::reloadSound)
                                          .key("emptySound", &R::emptySound)
                                          .key("viewModel", &R::viewModel)
                                          .key("recoil", &R::recoil)
                                          .key("tracerEvery", &R::tracerEvery);
    return type;
}

Result<std::shared_ptr<WeaponRecord>> parseWeaponRecord(const Json& document, const std::string& label) {
    auto record = std::make_shared<WeaponRecord>();
    PlainValueContext values;
    if (Status read = weaponRecordType().read(document, *record, values); !read)
        return Error{label + ": " + read.error()};
    // Range checks come after the read, since they need the filled record; both kinds of error
    // carry the same label.
    if (Status usable = checkValues(*record); !usable) return Error{label + ": " + usable.error()};
    return record;
}

Result<std::shared_ptr<WeaponRecord>> loadWeaponRecord(const std::string& name, AssetRegistry& assets) {
    // The empty test must come first, because front() on an empty string is undefined. A ".."
    // could climb out of the weapons folder, and a leading '/' would make the joined path drop the
    // content root.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
        return Error{"'" + name + "' is not a weapon record name"};
    const auto file = assets.contentRoot() / "weapons" / (name + ".json");
    const auto document = readJsonFile(file);
    if (!document) return Error{document.error()};
    auto record = parseWeaponRecord(*document, file.string());
    // Only a successful result holds a record to name, hence the test before the dereference.
    if (record) (*record)->setAssetName(name);
    return record;
}

std::shared_ptr<const WeaponRecord> fallbackWeaponRecord() {
    // Fields not set here keep the struct's defaults: one pellet, 1 degree of recoil, no zoom, no
    // sounds. Each call makes a new record.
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
