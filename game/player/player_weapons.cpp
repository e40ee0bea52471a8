/*
 * Builds the arsenal from a list of record names and tracks which slot is in hand. build() does
 * its work once, from awake() or earlier through setFirstWeaponSlot(), and show() then activates
 * one weapon object and hides the others. A timed switch hides them all, waits and shows the
 * chosen one, and current() answers null in between. Both ways of changing slot raise the same
 * ticket, so a switch that was overtaken ends without touching the slot.
 */
#include "game/player/player_weapons.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_registry.h"
#include "engine/store/settings_store.h"
#include "game/player/weapon_slots.h"
#include "game/state/game_configuration.h"

namespace aegis::game {
namespace {

// A failed load yields the fallback record, so the slot is kept and later slots still match
// weaponList.
std::shared_ptr<const WeaponRecord> recordNamed(const std::string& name, AssetRegistry* assets) {
    if (!assets) {
        Log::line("PlayerWeapons: no asset registry; weapon '", name, "' fires as a plain pistol");
        return fallbackWeaponRecord();
    }
    auto record = assets->get<WeaponRecord>(name);
    if (!record) {
        Log::line("PlayerWeapons: weapon '", name, "' cannot be loaded (", record.error(),
                  "); it fires as a plain pistol");
        return fallbackWeaponRecord();
    }
    return std::move(record).value();
}

}  // namespace

void PlayerWeapons::awake() { build(); }

PlayerWeapon& PlayerWeapons::holderOf(const std::string& recordName) {
    // A weapon object the scene already has (with its model, and referred to by the mission) is
    // used as it is; otherwise a bare one is made.
    if (GameObject* existing = gameObject().findChild(recordName))
        if (auto* weapon = existing->getComponent<PlayerWeapon>()) return *weapon;
    GameObject& holder = world().createObject(recordName, &gameObject());
    // Hidden until show() picks it, by which time build() has given it a record and a full
    // magazine.
    holder.setActive(false);
    return holder.addComponent<PlayerWeapon>();
}

void PlayerWeapons::build() {
    if (built_) return;
    built_ = true;
    if (weaponList.empty()) Log::line("PlayerWeapons '", gameObject().name(), "': the weapon list is empty");
    AssetRegistry* assets = engine().service<AssetRegistry>();
    for (std::size_t slot = 0; slot < weaponList.size(); ++slot) {
        PlayerWeapon& weapon = holderOf(weaponList[slot]);
        if (!weapon.record) weapon.record = recordNamed(weaponList[slot], assets);
        weapon.weaponNumber = static_cast<int>(slot);
        // Also marks the magazine as filled, so the weapon's own awake() does not fill it again.
        weapon.refill();
        weapons_.emplace_back(weapon);
    }
    currentSlot_ = clampWeaponSlot(currentSlot_, weapons_.size());
    show(currentSlot_);
}

// A slot that matches no index, such as -1, hides every weapon.
void PlayerWeapons::show(int slot) {
    for (std::size_t i = 0; i < weapons_.size(); ++i)
        if (PlayerWeapon* w = weapons_[i].get()) w->gameObject().setActive(static_cast<int>(i) == slot);
}

void PlayerWeapons::setFirstWeaponSlot(int slot) {
    // The mission may ask before this component woke; the list is built first so the slot can be checked.
    if (!built_ && gameObject().world()) build();
    // Makes a waiting selectWeapon() stale. That routine then leaves without clearing switching_,
    // so it is cleared here; otherwise current() would stay null.
    ++switchTicket_;
    switching_ = false;
    currentSlot_ = clampWeaponSlot(slot, weapons_.size());
    show(currentSlot_);
}

void PlayerWeapons::equipSelectedWeapon() {
    const SettingsStore* store = engine().service<SettingsStore>();
    setFirstWeaponSlot(store ? store->getInt(GameConfiguration::gameSelectedWeapon, 0) : 0);
}

Routine PlayerWeapons::selectWeapon(int slot) {
    // Checked before the ticket moves, so a bad slot does not cancel a switch under way.
    if (slot < 0 || static_cast<std::size_t>(slot) >= weapons_.size()) {
        Log::line("PlayerWeapons: there is no weapon slot ", slot, " (", weapons_.size(), " weapons)");
        co_return;
    }
    const int ticket = ++switchTicket_;
    switching_ = true;
    show(-1);
    co_await wait(switchTime);
    // With a switchTime of 0.4 s, if slot 2 is asked for at 0 s and slot 0 at 0.2 s, the first
    // routine wakes at about 0.4 s, finds a newer ticket and ends; slot 0 comes up at about 0.6 s.
    if (ticket != switchTicket_) co_return;  // another selection overtook this one
    currentSlot_ = slot;
    show(slot);
    switching_ = false;
}

PlayerWeapon* PlayerWeapons::current() const { return switching_ ? nullptr : weapon(currentSlot_); }

PlayerWeapon* PlayerWeapons::weapon(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= weapons_.size()) return nullptr;
    return weapons_[static_cast<std::size_t>(slot)].get();
}

void PlayerWeapons::setGrenadeSlot(int slot) {
    // Keeps the cast below within the two values of GrenadeKind.
    if (slot != 0 && slot != 1) {
        Log::line("PlayerWeapons: there is no grenade slot ", slot, " (0 frag, 1 flash-bang); keeping the frag");
        slot = 0;
    }
    grenadeKind_ = static_cast<GrenadeKind>(slot);
}

GameObject* PlayerWeapons::grenadeObject() const { return grenadeList.empty() ? nullptr : grenadeList.front().get(); }

}  // namespace aegis::game
