#pragma once
// Makes the game's components available to scene data under their names.
namespace aegis {
class TypeRegistry;
class AssetRegistry;
}  // namespace aegis

namespace aegis::game {

// The assets are where the game's records (weapons) are loaded from.
void registerGameComponents(aegis::TypeRegistry& registry, aegis::AssetRegistry& assets);

}  // namespace aegis::game
