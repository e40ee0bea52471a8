#pragma once
// The HUD's component types and the touch controller, by the names the gameplay scene uses.
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

void registerHudComponents(TypeRegistry& registry);

}  // namespace aegis::game
