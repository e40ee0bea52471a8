// The radar map panels, opened from the HUD's map buttons over the mission controller's list of maps.
#include "engine/ui/canvas.h"
#include "game/hud/ui_controller.h"
#include "game/hud/widget_ops.h"
#include "game/mission/game_controller.h"

namespace aegis::game {

namespace {

// The whole tree a map belongs to: its topmost ancestor, but no higher than the canvas that holds
// it, so closing a map never hides the HUD or a level the map happens to sit in.
GameObject& mapTree(GameObject& map) {
    GameObject* top = &map;
    while (GameObject* parent = top->parent()) {
        if (parent->getComponent<Canvas>()) break;
        top = parent;
    }
    return *top;
}

}  // namespace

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
