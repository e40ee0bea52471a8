/*
 * Each frame this asks the player's shooting component for its aim and spread, then writes
 * position and colour straight into the tick elements.
 */
#include "game/hud/crosshair.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/player/player_shooting.h"

namespace aegis::game {

PlayerShooting* Crosshair::findShooting() {
    if (!shooting)
        if (GameObject* player = world().findWithTag("Player")) shooting = player->getComponent<PlayerShooting>();
    return shooting.get();
}

void Crosshair::update() {
    const PlayerShooting* aim = findShooting();
    onEnemy_ = aim && aim->aimOnEnemy();
    // With no shooting component the spread counts as zero, so the ticks rest at `baseGap`. With
    // the default values, a spread of 5 degrees gives 10 + 5 * 6 = 40 canvas units.
    const float gap = baseGap + (aim ? aim->currentSpread() : 0.0f) * gapPerDegree;
    constexpr std::array<glm::vec2, 4> outward = {glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(-1, 0)};
    for (std::size_t i = 0; i < ticks.size() && i < outward.size(); ++i) {
        RectTransform* tick = ticks[i].get();
        if (!tick) continue;
        tick->anchoredPosition = outward[i] * gap;
        if (Image* image = tick->gameObject().getComponent<Image>()) image->color = onEnemy_ ? enemyColor : restColor;
    }
}

}  // namespace aegis::game
