#include "game/player/enemies/enemy_radar.h"

#include "engine/core/game_object.h"
#include "engine/packages/minimap/map_item.h"
#include "game/hud/radar/map_marker.h"

namespace aegis::game {

void showOnRadar(const GameObject& enemy) {
    if (MapItem* item = enemy.getComponent<MapItem>()) item->creaateIconOnMap();
}

void removeFromRadar(const GameObject& enemy) {
    // Removed rather than hidden: the mission asks every level enemy's item for an icon when the
    // map opens, and a dead enemy must not come back on it or on the HUD radar.
    removeFromMaps(enemy);
}

}  // namespace aegis::game
