// The radar map panels, opened from the HUD's map buttons over the mission controller's list of maps.
#include "engine/packages/minimap/map_canvas.h"
#include "game/hud/ui_controller.h"
#include "game/hud/widget_ops.h"
#include "game/mission/game_controller.h"

namespace aegis::game {

void UIController::OnClickMap(int MapId) {
    GameController* game = GameController::instance();
    if (!game) return;
    if (MapId < 0) {
        hud::setShown(game->noMap, true);
        return;
    }
    if (static_cast<std::size_t>(MapId) >= game->allMiniMaps.size()) return;
    if (const Ref<GameObject>& map = game->allMiniMaps[static_cast<std::size_t>(MapId)]) mapTree(*map).setActive(true);
    game->creaateIconOnMap();
}

void UIController::OnClickMapCross() {
    GameController* game = GameController::instance();
    if (!game) return;
    for (const Ref<GameObject>& map : game->allMiniMaps)
        if (map) mapTree(*map).setActive(false);
    hud::setShown(game->noMap, false);
}

}  // namespace aegis::game
