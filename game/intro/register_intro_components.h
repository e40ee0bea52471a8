#pragma once
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

// The intro cutscene: its shots, their fades, figures and sounds, and the skip keys.
void registerIntroComponents(TypeRegistry& registry);

}  // namespace aegis::game
