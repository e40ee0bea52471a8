#pragma once
// Makes the sound components (footsteps, ground surfaces) available to scene data.
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

void registerSoundComponents(TypeRegistry& registry);

}  // namespace aegis::game
