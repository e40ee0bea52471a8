#pragma once
// The mission's side of the player package's reports: death, package-enemy kills, head shots and
// arrival at a point, passed on to the mission controller and its active level.
#include "engine/core/object_ref.h"
#include "game/player/mission_link.h"

namespace aegis::game {

class GameController;

class GameMissionLink : public MissionLink {
public:
    explicit GameMissionLink(GameController& controller) : controller_(controller) {}

    void playerDied() override;
    void packageEnemyKilled(GameObject& enemy) override;
    void headShot() override;
    void arrivedAtPoint() override;

    GameController* controller() const { return controller_.get(); }

private:
    Ref<GameController> controller_;  // reads as null once the scene is gone
};

}  // namespace aegis::game
