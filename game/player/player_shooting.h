#pragma once
// The trigger finger: every frame it turns the input flags (fire, reload, zoom) into the held
// weapon's shots, reloads and the camera's zoom, and runs automatic fire. Bullets leave from the
// camera along its forward, against the player's shot mask.
#include "engine/core/component.h"
#include "game/player/player_camera.h"
#include "game/player/player_input.h"
#include "game/player/player_layers.h"
#include "game/player/player_weapons.h"

namespace aegis::game {

class PlayerShooting : public Component {
public:
    // Set with the scene; found on this object (the camera below it) when left empty.
    Ref<PlayerInput> input;
    Ref<PlayerCamera> camera;
    Ref<PlayerWeapons> weapons;
    int shotMask = PlayerShotMask;

    // The held weapon's magazine, for the ammunition display; 0 and 0 with no weapon in hand.
    int bulletsLeft() const;
    int bulletsPerMagazine() const;
    // The held weapon is reloading: zoom is blocked meanwhile.
    bool isReloading() const;
    // How far the held weapon's reload has come, 0..1; 0 when it is not reloading.
    float reloadFraction() const;
    // Zoomed in with a weapon whose zoom is a scope (the gun is put aside for the scope overlay).
    bool looksThroughScope() const;
    bool isZoomed() const { return zoomed_; }

    void awake() override;
    void update() override;

    // Whether this frame's aim ray (the one automatic fire uses) first meets an enemy, in either
    // fire mode: what the crosshair shows.
    bool aimOnEnemy() const { return aimOnEnemy_; }
    // What the player's bullets have struck since the player woke (hit markers count on it).
    const HitTally& hits() const { return hits_; }
    // The held weapon's spread in degrees (0 with none in hand).
    float currentSpread() const;

private:
    void applyZoom(const PlayerWeapon* weapon);

    bool zoomed_ = false;
    bool aimOnEnemy_ = false;
    HitTally hits_;
};

}  // namespace aegis::game
