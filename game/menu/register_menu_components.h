#pragma once
// The menu scene's components under their scene names, and the campaign record's loader.
namespace aegis {
class TypeRegistry;
class AssetRegistry;
}  // namespace aegis

namespace aegis::game {

void registerMenuComponents(TypeRegistry& registry, AssetRegistry& assets);

}  // namespace aegis::game
