#pragma once
// A firearm's numbers, read from content/weapons/<name>.json. The record's `weaponName` is also the
// settings key under which the menu stores whether the weapon is owned.
#include <memory>
#include <string>

#include "engine/data/asset_registry.h"
#include "engine/core/result.h"
#include "engine/data/json_fwd.h"

namespace aegis {
template <class R>
class RecordType;
}  // namespace aegis

namespace aegis::game {

struct WeaponRecord : Asset {
    std::string weaponName;
    float damage = 10.0f;       // per bullet (per pellet for a shotgun)
    float fireInterval = 0.5f;  // seconds between shots
    int magazineSize = 10;
    float reloadTime = 1.5f;       // seconds
    float range = 100.0f;          // metres a bullet carries
    bool automatic = false;        // keeps firing while the trigger is held
    float zoomFieldOfView = 0.0f;  // degrees while zoomed; 0: the weapon does not zoom
    float spread = 0.0f;           // degrees off the aim a bullet may stray
    int pellets = 1;               // bullets per shot
    // Sounds by their names in content/sounds ("rifle_shot"); empty: none.
    std::string shotSound, reloadSound, emptySound;
    // The first-person model, a prefab name ("weapons/pistol"); empty: the view shows its fallback.
    std::string viewModel;
    float recoil = 1.0f;  // degrees the view kicks up on a shot (the gun kicks with it), recovering
    int tracerEvery = 0;  // every Nth shot draws a tracer; 0: none
};

// Zoomed this far in (or further), the sight is a scope: the gun is put aside for the scope overlay.
inline constexpr float scopeFieldOfView = 25.0f;
inline bool zoomsThroughScope(const WeaponRecord& record) {
    return record.zoomFieldOfView > 0.0f && record.zoomFieldOfView <= scopeFieldOfView;
}

// The keys of a record file, each with the member it fills.
const RecordType<WeaponRecord>& weaponRecordType();

// Reads a record from its JSON document, or says what is wrong, prefixed by `label`.
Result<std::shared_ptr<WeaponRecord>> parseWeaponRecord(const Json& document, const std::string& label);

// The asset loader: "pistol" reads content/weapons/pistol.json.
Result<std::shared_ptr<WeaponRecord>> loadWeaponRecord(const std::string& name, AssetRegistry& assets);

// What a weapon slot holds when its record cannot be had: a plain pistol, so the player can still fight.
std::shared_ptr<const WeaponRecord> fallbackWeaponRecord();

}  // namespace aegis::game
