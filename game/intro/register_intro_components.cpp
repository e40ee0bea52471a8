/*
 * Enters the intro's component types in the type registry under text names, together with the
 * fields and operations that can be reached by name. The strings stand apart from the C++
 * identifiers: renaming a member in code leaves its registered name as it was, while changing a
 * string breaks whatever refers to the old one.
 */
#include "game/intro/register_intro_components.h"

#include "engine/data/type_registry.h"
#include "engine/ui/ui_event_codec.h"
#include "game/intro/anim_changer.h"
#include "game/intro/animation_controller.h"
#include "game/intro/cam1_anim_script.h"
#include "game/intro/cam4_controller.h"
#include "game/intro/fade_in_controller.h"
#include "game/intro/intro_skip.h"

namespace aegis::game {

void registerIntroComponents(TypeRegistry& registry) {
    registry.add<Anim_Changer>("Anim_Changer")
        .field("Fader", &Anim_Changer::Fader)
        .field("Next", &Anim_Changer::Next)
        .field("Parent", &Anim_Changer::Parent)
        .field("loadingScreen", &Anim_Changer::loadingScreen)
        .field("Sounds", &Anim_Changer::Sounds)
        .operation("Fade_In", &Anim_Changer::Fade_In)
        .operation("Fade_Out", &Anim_Changer::Fade_Out)
        .operation("Play_Sound", &Anim_Changer::Play_Sound)
        .operation("Change_Anim", &Anim_Changer::Change_Anim);
    // Needs no fields or operations: its rate is a compile-time constant, and its work hangs on
    // the enable and update hooks.
    registry.add<Fade_InController>("Fade_InController");
    registry.add<CAm1AnimScript>("CAm1AnimScript")
        .field("Enemy", &CAm1AnimScript::Enemy)
        .operation("ActiveEnemy1", &CAm1AnimScript::ActiveEnemy1);
    // The slide flag itself is not registered, so by name it changes only through the two slide
    // operations.
    registry.add<Cam4_Controller>("Cam4_Controller")
        .field("Player", &Cam4_Controller::Player)
        .operation("SlideDown", &Cam4_Controller::SlideDown)
        .operation("StopSlideDown", &Cam4_Controller::StopSlideDown)
        .operation("Jump", &Cam4_Controller::Jump);
    registry.add<Animation_Controller>("Animation_Controller").field("Anim1", &Animation_Controller::Anim1);
    registry.add<IntroSkip>("IntroSkip").field("onSkip", &IntroSkip::onSkip);
}

}  // namespace aegis::game
