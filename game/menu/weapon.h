#pragma once
// A weapon of the store's showcase. Its name and figures come from its weapon record in
// content/weapons, the same record the mission fights with; the scene gives its model, price and
// the index it has in the mission's weapon list.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/sprite.h"
#include "game/menu/weapon_purchase.h"
#include "game/player/weapon_record.h"

namespace aegis::game {

struct WeaponPurchaseable {
    PurchaseType purchaseType = PurchaseType::Cash;
    int weaponPrice = 0;
};

class Weapon : public Component {
public:
    std::shared_ptr<const WeaponRecord> record;
    std::string displayName;    // the name the store shows ("Assault Rifle"); the record's name when empty
    Ref<GameObject> weaponObj;  // its model in the showcase
    std::shared_ptr<const Sprite> weaponIcon;
    int weaponIndex = 0;  // what "selectedWeapon" holds when it is equipped
    bool isWeaponPurchaseable = false;
    PurchaseType purchaseType = PurchaseType::Cash;
    int weaponPrice = 0;

    // The ownership key: the record's `weaponName`.
    std::string weaponName() const;
    std::string shownName() const { return displayName.empty() ? weaponName() : displayName; }
    int weaponDamage() const;
    int weaponClipSize() const;
    int weaponRange() const;
    WeaponPurchaseable purchasingAttributes() const { return {purchaseType, weaponPrice}; }

    // Not for sale, or its flag stored as 1.
    bool isOwned() const;
    bool isEquipped() const;
};

}  // namespace aegis::game
