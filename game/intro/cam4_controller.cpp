/*
 * Moves the figure a little each frame while the slide flag is up; the jump reparents it and then
 * fires its animation trigger.
 */
#include "game/intro/cam4_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace aegis::game {

void Cam4_Controller::update() {
    if (!M_Down || !Player) return;
    // Scaling by frame time keeps the speed independent of frame rate: a 0.02 s frame moves 0.03
    // units.
    Player->translate(-Player->up() * (slideUnitsPerSecond * engine().clock().deltaTime()));
}

void Cam4_Controller::Jump() {
    if (!Player) {
        Log::line("Cam4_Controller ", gameObject().path(), ": no Player is set");
        return;
    }
    Player->setParent(gameObject().parent(), true);
    if (auto* animator = Player->getComponent<Animator>())
        animator->setTrigger("Jump");
    else
        Log::line("Cam4_Controller ", gameObject().path(), ": the Player has no Animator to jump with");
}

}  // namespace aegis::game
