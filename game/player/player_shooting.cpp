/*
 * Turns one frame of player input into work for the weapon in hand: update() casts the aim ray,
 * settles who pulls the trigger, then handles reload, zoom and trigger in that order. The weapon
 * is fetched from the arsenal on every call, and while there is none, as during a switch, the
 * getters answer zero or false and no shot goes off. Without an input, a camera and an arsenal
 * update() does nothing.
 */
#include "game/player/player_shooting.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "game/player/auto_fire.h"

namespace aegis::game {

void PlayerShooting::awake() {
    if (!input) input = gameObject().getComponentInChildren<PlayerInput>(true);
    if (!camera) camera = gameObject().getComponentInChildren<PlayerCamera>(true);
    if (!weapons) weapons = gameObject().getComponentInChildren<PlayerWeapons>(true);
    if (!input || !camera || !weapons)
        Log::line("PlayerShooting '", gameObject().name(), "': needs an input, a camera and weapons; it will not fire");
}

int PlayerShooting::bulletsLeft() const {
    const PlayerWeapon* weapon = weapons ? weapons->current() : nullptr;
    return weapon ? weapon->bulletsLeft() : 0;
}

int PlayerShooting::bulletsPerMagazine() const {
    const PlayerWeapon* weapon = weapons ? weapons->current() : nullptr;
    return weapon ? weapon->bulletsPerMagazine() : 0;
}

float PlayerShooting::currentSpread() const {
    const PlayerWeapon* weapon = weapons ? weapons->current() : nullptr;
    return weapon ? weapon->stats().spread : 0.0f;
}

bool PlayerShooting::isReloading() const {
    const PlayerWeapon* weapon = weapons ? weapons->current() : nullptr;
    return weapon && weapon->isReloading();
}

float PlayerShooting::reloadFraction() const {
    const PlayerWeapon* weapon = weapons ? weapons->current() : nullptr;
    return weapon ? weapon->reloadFraction() : 0.0f;
}

bool PlayerShooting::looksThroughScope() const {
    const PlayerWeapon* weapon = weapons ? weapons->current() : nullptr;
    return zoomed_ && weapon && zoomsThroughScope(weapon->stats());
}

void PlayerShooting::update() {
    const PhysicsWorld* physics = physicsOf(*this);
    if (!input || !camera || !weapons || !physics) return;
    if (world().clock().deltaTime() <= 0.0f) return;  // paused: no shots
    const GameObject& eye = camera->gameObject();
    const glm::vec3 origin = eye.position();
    const glm::vec3 aim = camera->aimDirection();

    // Cast before the trigger is settled, because automatic fire copies the result into the fire
    // flag.
    aimOnEnemy_ = aimRestsOnEnemy(*physics, origin, aim, shotMask);
    const bool automaticFire = !firesByHand(engine().service<SettingsStore>());
    // Overwrites the player's own fire flag, so the button has no say under automatic fire.
    if (automaticFire) input->fire = aimOnEnemy_;

    PlayerWeapon* weapon = weapons->current();
    // Comes before the zoom, so a reload that starts now already drops the zoom this frame.
    if (weapon && input->reload) weapon->reload();
    // Runs even with a null weapon, so the camera goes back to its normal view during a switch.
    applyZoom(weapon);
    if (!weapon) return;
    // A grenade in hand leaves no hand for the gun.
    bool held = input->fire && !input->grenade;
    // Held by automatic fire, a single-shot gun is pulled anew each time it can shoot again: otherwise
    // it would fire once and then never while the enemy stays under the aim.
    if (automaticFire && !weapon->stats().automatic) held = held && weapon->readyToFire();
    weapon->trigger(held, *physics, BulletPath{origin, aim, weapon->stats().range, shotMask}, &gameObject(), &hits_);
}

void PlayerShooting::applyZoom(const PlayerWeapon* weapon) {
    const float zoomView = weapon ? weapon->stats().zoomFieldOfView : 0.0f;
    // A null weapon gives a zoomView of 0, which ends the test before weapon is dereferenced.
    zoomed_ = input->zoom && zoomView > 0.0f && !weapon->isReloading();
    camera->fieldOfView = zoomed_ ? zoomView : camera->normalFieldOfView;
}

}  // namespace aegis::game
