/*
 * Ties one strip entry to a weapon and its store: InitWeapon fills the entry, and a press passes
 * it back to the store, which decides what to show.
 */
#include "game/menu/weapon_item.h"

#include "engine/core/game_object.h"
#include "game/menu/weapon_store.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

void WeaponItem::awake() {
    if (btn_weapon) btn_weapon->onClick.addListener([this] { OnWeapon(); });
}

void WeaponItem::InitWeapon(Weapon& w, WeaponStore& m) {
    weaponAttributes = &w;
    manager = &m;
    gameObject().setName(w.weaponName());
    if (img_Weapon && w.weaponIcon) img_Weapon->sprite = w.weaponIcon;
    if (txt_Weapon) txt_Weapon->text = w.shownName();
    // The flag is stored even for a weapon that is not for sale, because
    // WeaponStore::SetWeaponsSelectedPanel reads it directly instead of asking isOwned().
    if (!w.isWeaponPurchaseable) GameConfiguration::SetIntegerGameKeyValue(w.weaponName(), 1);
    SetSelectedPanel(w.isEquipped());
    SetLockedPanel(!w.isOwned());
}

void WeaponItem::SetSelectedPanel(bool val) {
    if (pnl_Selected) pnl_Selected->setActive(val);
}

void WeaponItem::SetLockedPanel(bool val) {
    if (pnl_Locked) pnl_Locked->setActive(val);
}

void WeaponItem::OnWeapon() {
    GameConfiguration::PlayButtonSound();
    // Until InitWeapon has set the manager, a press only clicks.
    if (manager) manager->InitWeapon(*this);
}

}  // namespace aegis::game
