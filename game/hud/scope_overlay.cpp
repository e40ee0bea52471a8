/*
 * Switches the scope's picture and the objects it replaces, acting only in the frame where the
 * player starts or stops looking through a scope.
 */
#include "game/hud/scope_overlay.h"

#include "game/hud/player_lookup.h"
#include "game/player/player_shooting.h"

namespace aegis::game {

void ScopeOverlay::update() {
    if (!shooting) shooting = playerComponent<PlayerShooting>(world());
    const bool scoped = shooting && shooting->looksThroughScope();
    // Starting from false, this leaves the objects as the scene set them until the first scoped
    // look.
    if (scoped == scoped_) return;
    scoped_ = scoped;
    if (GameObject* o = overlay.get()) o->setActive(scoped);
    for (const auto& ref : hidden)
        if (GameObject* o = ref.get()) o->setActive(!scoped);
}

}  // namespace aegis::game
