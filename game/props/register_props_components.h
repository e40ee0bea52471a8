#pragma once
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

// The scene props: fans, turning showcase weapons, orbiting objects, flickering lights, the sound that
// follows the sound setting, the time-scale reset, the interface gradient and the frame-rate read-out.
void registerPropsComponents(TypeRegistry& registry);

}  // namespace aegis::game
