/*
 * Registers the joystick under the name and field keys that scene data uses; renaming a key breaks
 * scenes that use it.
 */
#include "engine/packages/joystick/register_joystick_components.h"

#include "engine/data/type_registry.h"
#include "engine/packages/joystick/joystick.h"

namespace aegis {

void registerJoystickComponents(TypeRegistry& registry) {
    registry.add<Joystick>("Joystick")
        .field("radius", &Joystick::radius)
        .field("deadZone", &Joystick::deadZone)
        .field("knob", &Joystick::knob);
}

}  // namespace aegis
