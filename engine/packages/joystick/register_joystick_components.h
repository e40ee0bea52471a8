#pragma once
// Makes the movement stick available to scene data as "Joystick", with its fields "radius",
// "deadZone" and "knob" (docs/joystick-and-minimap.md).
namespace aegis {

class TypeRegistry;

void registerJoystickComponents(TypeRegistry& registry);

}  // namespace aegis
