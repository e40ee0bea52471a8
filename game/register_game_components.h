#pragma once
// Makes the game's components available to scene data under their names.
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

void registerGameComponents(aegis::TypeRegistry& registry);

}  // namespace aegis::game
