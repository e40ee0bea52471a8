// The combat buttons: fire, reload, zoom, crouch, jump, the main gun, and arming and throwing
// frag grenades and flash-bangs, kept in the settings store's stock.
#include <climits>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/mission/game_controller.h"
#include "game/player/grenade_thrower.h"
#include "game/state/game_configuration.h"
#include "game/state/globals.h"
#include "game/state/stored_number.h"

namespace aegis::game {

void GameController::onFireBtnDown() {
    PlayerInput* in = packageInput();
    if (!isGrenadeSelected_) {
        if (in) in->fire = true;
        updateAmmoInfo();
        return;
    }
    if (Globals::isFlashSelected) {
        --flashCount_;
        GameConfiguration::SetIntegerGameKeyValue(StoredKeys::flashbangKey, flashCount_);
        hud_->updateFlashCounter(flashCount_);
        invoke(&GameController::CustomFlashBang, 2.0f);
    } else {
        // A frag grenade armed from its slot button comes out of the same stock as the grenade button's.
        grenadeCount_ = readStoredInt(StoredKeys::grenadesKey, 0, 0, INT_MAX) - 1;
        GameConfiguration::SetIntegerGameKeyValue(StoredKeys::grenadesKey, grenadeCount_);
    }
    isGrenadeSelected_ = false;
    if (in) in->grenade = false;  // letting go throws the armed grenade
    if (playerWeapons) playerWeapons->switchToSlot(mainGunIndex_);
    if (Globals::currentLevelNumber > 5) hud_->showGrenadeBtns();
}

void GameController::onFireBtnUp() {
    if (PlayerInput* in = packageInput()) in->fire = false;
}

void GameController::reloadWeapon() {
    hud_->btnClick();
    if (PlayerInput* in = packageInput()) in->reload = true;
    invoke(&GameController::stopReload, 0.2f);
}

void GameController::stopReload() {
    if (PlayerInput* in = packageInput()) in->reload = false;
}

void GameController::Zooming() {
    const PlayerWeapon* weapon = playerWeapons ? playerWeapons->current() : nullptr;
    if (weapon && weapon->isReloading()) return;
    if (PlayerInput* in = packageInput()) in->zoom = !in->zoom;
}

void GameController::Crouch(bool status) {
    if (PlayerInput* in = packageInput()) in->crouch = status;
}

void GameController::Jump(bool status) {
    if (PlayerInput* in = packageInput()) in->jump = status;
}

void GameController::selectMainGun() {
    // Back to the gun, the armed grenade goes back in the pocket: it is not thrown.
    if (PlayerInput* in = packageInput())
        if (auto* thrower = in->gameObject().getComponent<GrenadeThrower>()) thrower->putAway();
    if (input)
        input->deselectGrenade();
    else if (PlayerInput* in = packageInput())
        in->grenade = false;
    isGrenadeSelected_ = false;
    // The package numbers its slots from 0 in weapon-list order, so the main gun is its own index.
    if (playerWeapons) playerWeapons->switchToSlot(mainGunIndex_);
}

void GameController::throughGrenade(bool status) {
    if (playerWeapons) {
        if (GameObject* grenade = playerWeapons->grenadeObject()) grenade->setActive(true);
        if (PlayerWeapon* gun = mainWeapon()) gun->gameObject().setActive(false);
    }
    if (readStoredInt(StoredKeys::grenadesKey, 0, 0, INT_MAX) < 1) {
        invoke(&GameController::ShowGun, 2.0f);
        return;
    }
    // The grenade button always throws a frag grenade, and takes over from a grenade armed at its
    // slot: the next fire press shoots again rather than counting a second throw.
    Globals::isFlashSelected = false;
    isGrenadeSelected_ = false;
    if (playerWeapons) playerWeapons->setGrenadeSlot(0);
    if (PlayerInput* in = packageInput()) in->grenade = status;
    if (status) return;
    grenadeCount_ = readStoredInt(StoredKeys::grenadesKey, 0, 0, INT_MAX) - 1;
    GameConfiguration::SetIntegerGameKeyValue(StoredKeys::grenadesKey, grenadeCount_);
    invoke(&GameController::ShowGun, 2.0f);
}

void GameController::ShowGun() {
    if (!playerWeapons) return;
    if (GameObject* grenade = playerWeapons->grenadeObject()) grenade->setActive(false);
    if (PlayerWeapon* gun = mainWeapon()) gun->gameObject().setActive(true);
}

void GameController::selectBomb(int index) {
    if (index == 2 && flashCount_ <= 0) return;
    if (index == 1 && grenadeCount_ <= 0) return;
    if (index != 1 && index != 2) return;
    isGrenadeSelected_ = true;
    Globals::isFlashSelected = index == 2;
    if (playerWeapons) playerWeapons->setGrenadeSlot(index - 1);
    if (PlayerInput* in = packageInput()) in->grenade = true;
}

void GameController::CustomFlashBang() {
    showFlashEffect();
    if (!music || flashSound.empty()) return;
    const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(flashSound.size())));
    music->playOneShot(flashSound[pick]);
}

}  // namespace aegis::game
