#include "game/hud/reload_ring.h"

#include "engine/ui/image.h"
#include "game/hud/player_lookup.h"
#include "game/player/player_shooting.h"

namespace aegis::game {

void ReloadRing::update() {
    if (!shooting) shooting = playerComponent<PlayerShooting>(world());
    Image* image = ring.get();
    if (!image) return;
    const bool reloading = shooting && shooting->isReloading();
    image->setFillAmount(reloading ? shooting->reloadFraction() : 0.0f);
    // The picture is switched, not its object: this component may sit on that object and must keep running.
    if (image->enabled() != reloading) image->setEnabled(reloading);
}

}  // namespace aegis::game
