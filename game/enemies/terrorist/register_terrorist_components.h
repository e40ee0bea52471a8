#pragma once
// Makes the terrorists available to scene data and prefabs: "TerroristController", "bulletNormal",
// "EnemyLocator", "EnemyDamageRelay" and "terroristMaterial" (see docs/terrorists.md).
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

void registerTerroristComponents(TypeRegistry& registry);

}  // namespace aegis::game
