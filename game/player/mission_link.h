#pragma once
// What the player package tells the mission: the player's death, an enemy of the package killed,
// a head shot, arrival at a point it was sent to. The mission controller installs its link as an
// engine service; until one is installed the package logs and goes on, so it plays on its own.
namespace aegis {
class GameObject;
}

namespace aegis::game {

class MissionLink {
public:
    virtual ~MissionLink() = default;
    virtual void playerDied() = 0;                           // the mission's setGameOver
    virtual void packageEnemyKilled(GameObject& enemy) = 0;  // the active level's EnemyKilled
    virtual void headShot() = 0;                             // the mission's AddHeadShot
    virtual void arrivedAtPoint() = 0;                       // the level's AlertEnemies
};

}  // namespace aegis::game
