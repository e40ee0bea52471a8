/*
 * Ties each prop class to a string name in the type registry, along with the members reachable by
 * name. Fields are given as member pointers, so renaming a member here leaves its string
 * unchanged.
 */
#include "game/props/register_props_components.h"

#include "engine/data/type_registry.h"
#include "game/props/fps_display.h"
#include "game/props/gradient.h"
#include "game/props/gun_rotation_controller.h"
#include "game/props/light_flicker.h"
#include "game/props/play_sounds.h"
#include "game/props/rotate_around.h"
#include "game/props/rotate_fan.h"
#include "game/props/time_scale_setter.h"

namespace aegis::game {

void registerPropsComponents(TypeRegistry& registry) {
    registry.add<RotateFan>("RotateFan").field("speed", &RotateFan::speed);
    // No field is listed because the turning speed is a compile-time constant.
    registry.add<GunRotationcontroller>("GunRotationcontroller");
    registry.add<RotateAround>("RotateAround")
        .field("Target", &RotateAround::Target)
        .field("Speed", &RotateAround::Speed);
    // The seed is left out, as awake draws it itself.
    registry.add<Lightflicker>("Lightflicker")
        .field("minFlickerIntensity", &Lightflicker::minFlickerIntensity)
        .field("maxFlickerIntensity", &Lightflicker::maxFlickerIntensity);
    registry.add<playSounds>("playSounds").field("audioSource", &playSounds::audioSource);
    registry.add<TimeScaleSetter>("TimeScaleSetter");
    registry.add<Gradient>("Gradient")
        .field("topColor", &Gradient::topColor)
        .field("bottomColor", &Gradient::bottomColor);
    // Registered as an operation because it is a method to call, not a value to set.
    registry.add<FPSDisplay>("FPSDisplay").operation("refreshSetting", &FPSDisplay::refreshSetting);
}

}  // namespace aegis::game
