#pragma once
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

// The mission's components under their scene names: LevelController, GameController,
// PlayerTriggerController.
void registerMissionComponents(TypeRegistry& registry);

}  // namespace aegis::game
