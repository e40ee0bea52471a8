#pragma once
// A firearm's numbers, read from content/weapons/<name>.json. The record's `weaponName` is also the
// settings key under which the menu stores whether the weapon is owned.
#include <memory>
#include <string>

#include "engine/data/asset_registry.h"
#include "engine/data/field_codec.h"

namespace aegis::game {

struct WeaponRecord : Asset {
    std::string weaponName;
    float damage = 10.0f;        // per bullet (per pellet for a shotgun)
    float fireInterval = 0.5f;   // seconds between shots
    int magazineSize = 10;
    float reloadTime = 1.5f;     // seconds
    float range = 100.0f;        // metres a bullet carries
    bool automatic = false;      // keeps firing while the trigger is held
    float zoomFieldOfView = 0.0f;  // degrees while zoomed; 0: the weapon does not zoom
    float spread = 0.0f;         // degrees off the aim a bullet may stray
    int pellets = 1;             // bullets per shot
    // Sounds by their names in content/sounds ("rifle_shot"); empty: none.
    std::string shotSound, reloadSound, emptySound;
};

// Reads a record from its JSON document; null with `error` saying what is wrong, prefixed by `label`.
std::shared_ptr<WeaponRecord> parseWeaponRecord(const Json& document, const std::string& label, std::string& error);

// The asset loader: "pistol" reads content/weapons/pistol.json.
std::shared_ptr<WeaponRecord> loadWeaponRecord(const std::string& name, AssetRegistry& assets, std::string& error);

// What a weapon slot holds when its record cannot be had: a plain pistol, so the player can still fight.
std::shared_ptr<const WeaponRecord> fallbackWeaponRecord();

}  // namespace aegis::game
