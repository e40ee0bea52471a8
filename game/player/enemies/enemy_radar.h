#pragma once
// The enemy's icon on the level's radar map: the map item on its object is asked for an icon when
// the enemy is released and taken away when it dies. Without a map item the enemy is simply not on
// the radar.
namespace aegis {
class GameObject;
}

namespace aegis::game {

void showOnRadar(const GameObject& enemy);
void removeFromRadar(const GameObject& enemy);

}  // namespace aegis::game
