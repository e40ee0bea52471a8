#pragma once
// Declares the scripted enemies to the loader, the driver and the copier: `EnemyBase` with its four
// scripts, `EnemyController` with its movement components, and the muzzle flash.
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

void registerScriptedEnemyComponents(TypeRegistry& registry);

}  // namespace aegis::game
