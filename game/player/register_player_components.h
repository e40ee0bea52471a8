#pragma once
// Makes the player package available to scene data: PlayerInput, PlayerCamera, PlayerMovement,
// PlayerWeapons, PlayerWeapon, PlayerShooting, PlayerHealth, GrenadeThrower and GrenadeFuse, and
// the loader of the weapon records (content/weapons/<name>.json).
namespace aegis {
class TypeRegistry;
class AssetRegistry;
}  // namespace aegis

namespace aegis::game {

void registerPlayerComponents(TypeRegistry& types, AssetRegistry& assets);

}  // namespace aegis::game
