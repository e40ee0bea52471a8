#pragma once
// The player's arsenal: one weapon object per entry of the mission's `weaponList` (record names;
// slot 0, 1, 2... in list order), the one in hand, and the armed grenade kind. Each weapon is the
// child named after its record: one the scene placed there (carrying a PlayerWeapon) or one built
// when this component wakes. Only the weapon in hand is shown.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "game/player/player_weapon.h"

namespace aegis::game {

enum class GrenadeKind { Frag = 0, Flash = 1 };

class PlayerWeapons : public Component {
public:
    std::vector<std::string> weaponList;  // weapon record names
    float switchTime = 0.4f;              // seconds to bring up another weapon
    // The grenades as held in the hand, shown and hidden by the HUD code: [0] frag, [1] flash-bang.
    std::vector<Ref<GameObject>> grenadeList;
    // What the player's bullets sound like where they land, on a wall or crate and in a body.
    std::shared_ptr<const AudioClip> impactSound, enemyHitSound;

    // The slot the mission starts with, from "selectedWeapon"; clamped into the list with a log line.
    void setFirstWeaponSlot(int slot);
    // Reads "selectedWeapon" (0 when absent) and equips that slot.
    void equipSelectedWeapon();
    // Puts the held weapon away and brings up `slot` after `switchTime`; the caller runs it.
    // A slot outside the list is logged and changes nothing.
    Routine selectWeapon(int slot);
    // The same, run on this component (for buttons and scripts, which cannot hold a routine).
    void switchToSlot(int slot) { startRoutine(selectWeapon(slot)); }
    bool isSwitching() const { return switching_; }

    int currentSlot() const { return currentSlot_; }
    // The weapon in hand (null before the list is built or with an empty list).
    PlayerWeapon* current() const;
    PlayerWeapon* weapon(int slot) const;
    std::size_t weaponCount() const { return weapons_.size(); }

    // Grenade slot: 0 frag, 1 flash-bang; the next throw uses it.
    void setGrenadeSlot(int slot);
    GrenadeKind grenadeKind() const { return grenadeKind_; }
    // The object the HUD shows while a grenade is in hand: the grenade list's first entry.
    GameObject* grenadeObject() const;

    void awake() override;

private:
    void build();
    PlayerWeapon& holderOf(const std::string& recordName);
    void show(int slot);

    std::vector<Ref<PlayerWeapon>> weapons_;
    int currentSlot_ = 0;
    bool built_ = false;
    bool switching_ = false;
    int switchTicket_ = 0;
    GrenadeKind grenadeKind_ = GrenadeKind::Frag;
};

}  // namespace aegis::game
