#pragma once
// Makes the package's own enemies available to scene data and prefabs: "PackageEnemy",
// "PackageEnemyChase", "PackageEnemyGun", "EnemyBodyPart" and "EnemyCorpseRemoval"
// (see docs/package-enemies.md).
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

void registerPackageEnemyComponents(TypeRegistry& registry);

}  // namespace aegis::game
