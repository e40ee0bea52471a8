/*
 * Ties the player's component types to the names scene data uses for them, their fields and their
 * operations. registerPlayerComponents() is the way in: it passes one type registry through three
 * local helpers, then gives the asset registry its loader for weapon records. The strings belong
 * to the data format, so a C++ member can be renamed freely as long as its string stays the same.
 * The codec for SurfaceKind is specialized ahead of the helpers because C++ wants a specialization
 * declared before its first use.
 */
#include "game/player/register_player_components.h"

#include "engine/data/asset_registry.h"
#include "engine/data/named_enum_codec.h"
#include "engine/data/type_registry.h"
#include "game/player/combat_effects.h"
#include "game/player/grenade_fuse.h"
#include "game/player/grenade_thrower.h"
#include "game/player/player_camera.h"
#include "game/player/player_health.h"
#include "game/player/player_input.h"
#include "game/player/player_movement.h"
#include "game/player/player_shooting.h"
#include "game/player/player_weapon.h"
#include "game/player/player_weapons.h"
#include "game/player/surface_material.h"
#include "game/player/weapon_view_model.h"
#include "game/player/weapon_record.h"

namespace aegis {
// Surface kinds are written by name in scene data.
template <>
struct FieldCodec<game::SurfaceKind> : NamedEnumCodec<game::SurfaceKind, game::surfaceKindNames> {};
}  // namespace aegis

namespace aegis::game {
namespace {

void registerInputAndBody(TypeRegistry& types) {
    // Under automatic fire PlayerShooting overwrites fire in its update, so a value set from data
    // does not last there.
    types.add<PlayerInput>("PlayerInput")
        .field("fire", &PlayerInput::fire)
        .field("reload", &PlayerInput::reload)
        .field("zoom", &PlayerInput::zoom)
        .field("crouch", &PlayerInput::crouch)
        .field("jump", &PlayerInput::jump)
        .field("sprint", &PlayerInput::sprint)
        .field("grenade", &PlayerInput::grenade)
        .field("nextGrenade", &PlayerInput::nextGrenade)
        .field("moveX", &PlayerInput::moveX)
        .field("moveY", &PlayerInput::moveY)
        .field("lookX", &PlayerInput::lookX)
        .field("lookY", &PlayerInput::lookY);
    // Only the normal view is registered: the current fieldOfView is worked out again by
    // PlayerShooting::applyZoom() from this value or the weapon's zoom.
    types.add<PlayerCamera>("PlayerCamera").field("normalFieldOfView", &PlayerCamera::normalFieldOfView);
    types.add<PlayerMovement>("PlayerMovement")
        .field("input", &PlayerMovement::input)
        .field("camera", &PlayerMovement::camera)
        .field("walkSpeed", &PlayerMovement::walkSpeed)
        .field("sprintSpeed", &PlayerMovement::sprintSpeed)
        .field("crouchSpeed", &PlayerMovement::crouchSpeed)
        .field("jumpSpeed", &PlayerMovement::jumpSpeed)
        .field("gravity", &PlayerMovement::gravity)
        .field("standingHeight", &PlayerMovement::standingHeight)
        .field("crouchingHeight", &PlayerMovement::crouchingHeight)
        .field("eyeBelowTop", &PlayerMovement::eyeBelowTop)
        .field("maxPitch", &PlayerMovement::maxPitch)
        .operation("refreshSensitivity", &PlayerMovement::refreshSensitivity)
        .operation("allowAim", &PlayerMovement::allowAim)
        .operation("aimAt", &PlayerMovement::aimAt)
        .operation("moveToPoint", &PlayerMovement::moveToPoint);
    // "Health" is spelled with a capital, like its member, while the other field names here start
    // in lower case.
    types.add<PlayerHealth>("PlayerHealth")
        .field("Health", &PlayerHealth::Health)
        .field("hurtSound", &PlayerHealth::hurtSound);
}

void registerArms(TypeRegistry& types) {
    // Rounds left, reload state and shot pacing are left out: they are private, and the magazine
    // is filled from the record by refill(). For a weapon in the arsenal's list, build()
    // overwrites weaponNumber with its slot.
    types.add<PlayerWeapon>("PlayerWeapon")
        .field("record", &PlayerWeapon::record)
        .field("weaponNumber", &PlayerWeapon::weaponNumber)
        .field("shotSound", &PlayerWeapon::shotSound)
        .field("reloadSound", &PlayerWeapon::reloadSound)
        .field("emptySound", &PlayerWeapon::emptySound)
        .operation("reload", &PlayerWeapon::reload);
    // The name "selectWeapon" is bound to switchToSlot(), because the method called selectWeapon()
    // only returns a routine that the caller must run. weaponList is read once, in build(), so
    // changing it later adds no weapon.
    types.add<PlayerWeapons>("PlayerWeapons")
        .field("weaponList", &PlayerWeapons::weaponList)
        .field("switchTime", &PlayerWeapons::switchTime)
        .field("grenadeList", &PlayerWeapons::grenadeList)
        .field("impactSound", &PlayerWeapons::impactSound)
        .field("enemyHitSound", &PlayerWeapons::enemyHitSound)
        .operation("setFirstWeaponSlot", &PlayerWeapons::setFirstWeaponSlot)
        .operation("equipSelectedWeapon", &PlayerWeapons::equipSelectedWeapon)
        .operation("selectWeapon", &PlayerWeapons::switchToSlot)
        .operation("setGrenadeSlot", &PlayerWeapons::setGrenadeSlot);
    // The three references may be left out of the data, since awake() looks for those that are
    // empty.
    types.add<PlayerShooting>("PlayerShooting")
        .field("input", &PlayerShooting::input)
        .field("camera", &PlayerShooting::camera)
        .field("weapons", &PlayerShooting::weapons)
        .field("shotMask", &PlayerShooting::shotMask);
    types.add<GrenadeThrower>("GrenadeThrower")
        .field("input", &GrenadeThrower::input)
        .field("camera", &GrenadeThrower::camera)
        .field("weapons", &GrenadeThrower::weapons)
        .field("throwSpeed", &GrenadeThrower::throwSpeed)
        .field("liftSpeed", &GrenadeThrower::liftSpeed)
        .field("fuseSeconds", &GrenadeThrower::fuseSeconds)
        .field("fragSound", &GrenadeThrower::fragSound)
        .field("fragEffect", &GrenadeThrower::fragEffect)
        .field("flashEffect", &GrenadeThrower::flashEffect);
    // This fuseSeconds is a separate member from the one registered for GrenadeThrower above.
    types.add<GrenadeFuse>("GrenadeFuse").field("fuseSeconds", &GrenadeFuse::fuseSeconds);
    types.add<WeaponViewModel>("WeaponViewModel")
        .field("weapons", &WeaponViewModel::weapons)
        .field("shooting", &WeaponViewModel::shooting)
        .field("camera", &WeaponViewModel::camera)
        .field("fallbackModel", &WeaponViewModel::fallbackModel);
}

void registerEffects(TypeRegistry& types) {
    types.add<CombatEffects>("CombatEffects").field("poolSize", &CombatEffects::poolSize);
    // The kind is written as a word and goes through the codec above: "metal" is entry 1 of
    // surfaceKindNames and so stands for SurfaceKind::Metal. The names must therefore stay in the
    // order of the enum.
    types.add<SurfaceMaterial>("SurfaceMaterial").field("kind", &SurfaceMaterial::kind);
}

}  // namespace

void registerPlayerComponents(TypeRegistry& types, AssetRegistry& assets) {
    registerInputAndBody(types);
    registerArms(types);
    registerEffects(types);
    // PlayerWeapons reaches this loader when build() asks the asset registry for a WeaponRecord by
    // name; if that fails, the slot gets the fallback record. The lambda captures nothing and uses
    // the registry it is handed at each call, so it holds no reference that could go stale.
    assets.setLoader<WeaponRecord>(
        [](const std::string& name, AssetRegistry& registry) { return loadWeaponRecord(name, registry); });
}

}  // namespace aegis::game
