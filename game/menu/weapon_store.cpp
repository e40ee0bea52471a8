/*
 * Runs the weapon screen around one index, `i`, the weapon on show. A strip entry's press moves it
 * through InitWeapon, the carousel through nextBtn and PreBtn. The select button acts on the
 * weapon at `i`, buying it with one press and equipping it with a later one; the details and the
 * strip are then redrawn from the stored values. awake() connects the buttons, and start() builds
 * the strip and opens it on a weapon.
 */
#include "game/menu/weapon_store.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/menu/grid_placement.h"
#include "engine/store/settings_store.h"
#include "game/menu/ui_manager.h"
#include "game/state/game_configuration.h"

namespace aegis::game {
namespace {

// This helper and the two below skip a reference the scene left unset, so the screen can do
// without some of its parts.
void setText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void setInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->setInteractable(interactable);
}

void show(const Ref<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void WeaponStore::awake() {
    if (btn_SelectWeapon) btn_SelectWeapon->onClick.addListener([this] { OnSelectWeapon2(); });
    if (btn_Next) btn_Next->onClick.addListener([this] { OnNext(); });
}

void WeaponStore::start() { InitWeaponStore(); }

// Gives null both for an index out of range and for an empty slot, so callers need a single check.
Weapon* WeaponStore::weaponAt(int index) const {
    return index >= 0 && index < count() ? weapons[static_cast<std::size_t>(index)].get() : nullptr;
}

void WeaponStore::InitWeaponStore() {
    if (itemWeapon) {
        itemWeapon->gameObject().setActive(false);
        GameObject* parent = pnl_WeaponShowCase ? pnl_WeaponShowCase.get() : itemWeapon->gameObject().parent();
        int placed = 0;
        for (const auto& weapon : weapons) {
            if (!weapon) continue;
            GameObject* copy = world().instantiate(itemWeapon->gameObject(), parent);
            auto* entry = copy ? copy->getComponent<WeaponItem>() : nullptr;
            if (!entry) continue;
            // The counter advances only for entries really made, so the strip has no gaps: of the
            // weapons A, null, C, the last takes slot 1. Positions in ref_Weapons can therefore
            // differ from those in `weapons`, and entries are matched by their weapon instead.
            placeInGrid(*copy, itemWeapon->gameObject(), placed++, columns, itemSpacing);
            entry->InitWeapon(*weapon, *this);
            ref_Weapons.push_back(entry);
            copy->setActive(true);
        }
    }
    // The store opens on the equipped weapon, so the way on to the missions is open from the start.
    int opening = 0;
    // The equipped weapon is known by its weaponIndex, which need not be its position here, hence
    // the search. If none matches, the first position opens.
    for (int k = 0; k < count(); ++k)
        if (const Weapon* weapon = weaponAt(k); weapon && weapon->isEquipped()) {
            opening = k;
            break;
        }
    // Opening through the strip entry also sets currentWeaponItem. When no entry matches, as
    // without a template, the lines after the loop show the weapon by its index alone.
    for (const auto& entry : ref_Weapons)
        if (entry && entry->weaponAttributes.get() == weaponAt(opening)) {
            InitWeapon(*entry);
            return;
        }
    i = opening;
    showOnly(i);
    CurrentWeaponDetail(i);
}

// Makes a strip entry the current one. currentWeaponItem has to be set first, as the three calls
// at the end all read it.
void WeaponStore::InitWeapon(WeaponItem& w) {
    currentWeaponItem = &w;
    // The carousel follows the strip, so buying or equipping acts on the weapon on show.
    for (int index = 0; index < count(); ++index)
        if (weapons[static_cast<std::size_t>(index)] == w.weaponAttributes.get()) i = index;
    InitWeaponStats();
    SetWeaponModel();
    SetWeaponsSelectedPanel();
}

void WeaponStore::InitWeaponStats() {
    if (currentWeaponItem && currentWeaponItem->weaponAttributes) showDetails(*currentWeaponItem->weaponAttributes);
}

void WeaponStore::SetWeaponModel() {
    if (!currentWeaponItem || !currentWeaponItem->weaponAttributes) return;
    // Hiding all the models first means the previous one need not be known.
    for (const auto& weapon : weapons)
        if (weapon) show(weapon->weaponObj, false);
    show(currentWeaponItem->weaponAttributes->weaponObj, true);
}

// Moves the frame to the current entry only if its flag is stored as 1; otherwise the frames stay
// as they are. refreshStrip sets them again by the equipped weapon.
void WeaponStore::SetWeaponsSelectedPanel() {
    if (!currentWeaponItem || !currentWeaponItem->weaponAttributes) return;
    if (GameConfiguration::GetIntegerGameKeyValue(currentWeaponItem->weaponAttributes->weaponName()) != 1) return;
    for (const auto& entry : ref_Weapons)
        if (entry) entry->SetSelectedPanel(false);
    currentWeaponItem->SetSelectedPanel(true);
}

void WeaponStore::showOnly(int index) {
    for (int k = 0; k < count(); ++k)
        if (Weapon* weapon = weaponAt(k)) show(weapon->weaponObj, k == index);
}

// Steps to the next weapon and wraps at the end: of 5 weapons, 4 is followed by 0.
// currentWeaponItem is left alone here, which is why buying and equipping go by `i`.
void WeaponStore::nextBtn() {
    // With an empty list the remainder below would divide by zero.
    if (count() == 0) return;
    i = (i + 1) % count();
    showOnly(i);
    CurrentWeaponDetail(i);
}

void WeaponStore::PreBtn() {
    if (count() == 0) return;
    // The count is added first because `%` keeps a negative sign: of 5 weapons, going back from 0
    // gives (0 + 5 - 1) % 5 = 4, where -1 % 5 would be -1.
    i = (i + count() - 1) % count();
    showOnly(i);
    CurrentWeaponDetail(i);
}

void WeaponStore::CurrentWeaponDetail(int val) {
    if (const Weapon* weapon = weaponAt(val)) showDetails(*weapon);
}

// Chooses between three states: not owned shows the price and its coin, owned shows "Equip", and
// equipped shows "Equipped". In each of them exactly one of btn_SelectWeapon and btn_Next can be
// pressed.
void WeaponStore::showDetails(const Weapon& weapon) {
    setText(txt_WeaponName, weapon.shownName());
    setText(txt_WeaponDamage, std::to_string(weapon.weaponDamage()));
    setText(txt_WeaponClip, std::to_string(weapon.weaponClipSize()));
    setText(txt_WeaponRange, std::to_string(weapon.weaponRange()));
    if (!weapon.isOwned()) {
        setText(txt_WeaponPrice, std::to_string(weapon.weaponPrice));
        if (img_WeaponPriceIcon) {
            img_WeaponPriceIcon->sprite = weapon.purchaseType == PurchaseType::Gold ? spr_Gold : spr_Cash;
            // An owned weapon shown earlier has switched the coin off, so it is switched on again.
            img_WeaponPriceIcon->setEnabled(true);
        }
        setInteractable(btn_SelectWeapon, true);
        setInteractable(btn_Next, false);
    } else {
        const bool equipped = weapon.isEquipped();
        setText(txt_WeaponPrice, equipped ? "Equipped" : "Equip");
        if (img_WeaponPriceIcon) img_WeaponPriceIcon->setEnabled(false);
        setInteractable(btn_SelectWeapon, !equipped);
        setInteractable(btn_Next, equipped);
    }
}

// Goes over the whole strip, since equipping one weapon takes the frame from another.
void WeaponStore::refreshStrip() {
    for (const auto& entry : ref_Weapons)
        if (entry && entry->weaponAttributes) {
            entry->SetLockedPanel(!entry->weaponAttributes->isOwned());
            entry->SetSelectedPanel(entry->weaponAttributes->isEquipped());
        }
}

void WeaponStore::OnSelectWeapon2() {
    Weapon* weapon = weaponAt(i);
    if (!weapon) return;
    // One press either buys or equips. After a purchase isOwned() holds, so the next press passes
    // this branch and equips.
    if (!weapon->isOwned()) {
        BuyWeapon2();
        GameConfiguration::PlayButtonSound();
        return;
    }
    // Stored before the redraws below, because both ask the stored value which weapon is equipped.
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameSelectedWeapon, weapon->weaponIndex);
    CurrentWeaponDetail(i);
    refreshStrip();
    GameConfiguration::PlayButtonSound();
}

void WeaponStore::BuyWeapon2() {
    if (const Weapon* weapon = weaponAt(i)) purchase(weapon->purchaseType);
}

void WeaponStore::purchase(PurchaseType type) {
    const Weapon* weapon = weaponAt(i);
    auto* store = engine().service<SettingsStore>();
    if (!weapon || !store) return;
    const PurchaseResult result = purchaseWeapon(*store, type, weapon->weaponPrice, weapon->weaponName());
    if (result == PurchaseResult::NotEnoughMoney) {
        ShowPopup(currencyWord(type));
        return;
    }
    // A refusal was already logged by purchaseWeapon and ends here without a popup.
    if (result != PurchaseResult::Bought) return;
    GameConfiguration::PlayMenuSound(purchaseSound);
    // The charge and the flag are written by now, so the redraws find the weapon owned and take
    // off its padlock.
    CurrentWeaponDetail(i);
    refreshStrip();
    if (UIManager* ui = UIManager::Instance()) ui->UpdateValues();
}

void WeaponStore::ShowPopup(std::string_view str) {
    const std::string message = "You don't have enough " + std::string(str) + " to purchase this weapon.";
    Log::line("WeaponStore: ", message);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The button looks the manager up again when pressed instead of keeping `ui`, and does nothing
    // if there is none by then.
    ui->ShowPopup(UIPopupType::OneButtonPopup, "Sorry!", message, {{"Cancel", [] {
                                                                        if (UIManager* m = UIManager::Instance())
                                                                            m->DismissPopup();
                                                                    }}});
}

// Makes no check of its own: showDetails leaves btn_Next pressable only while the weapon on show
// is equipped.
void WeaponStore::OnNext() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->GoToScreen(UIScreenType::LevelSelection);
        ui->SetWeaponSelection(false);
    }
    GameConfiguration::PlayButtonSound();
}

}  // namespace aegis::game
