#pragma once
// The enemy's icons on the level map and the HUD radar: the map item on its object is asked for an
// icon when the enemy is released, and the item and the radar marker go when it dies. Without them
// the enemy is simply not on the maps.
namespace aegis {
class GameObject;
}

namespace aegis::game {

void showOnRadar(const GameObject& enemy);
void removeFromRadar(const GameObject& enemy);

}  // namespace aegis::game
