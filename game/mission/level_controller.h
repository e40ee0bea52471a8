#pragma once
// One level of the gameplay scene: its set-up values (start, briefing and hint texts, kill target,
// grenade allowances, bomb objects, map availability), the kill count that completes the mission,
// the range trigger that opens the fight, and the waves of package enemies released one by one
// at the points the player is walked through.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class GameController;
class PlayerMovement;

class LevelController : public Component {
public:
    glm::vec3 startRotationAngles{0.0f};
    std::vector<Ref<GameObject>> enemies;  // the level's scripted enemies
    bool allEnemiesActive = false;
    std::string missionDetails;
    int enemiesKilled = 0;
    Ref<GameController> gc;
    Ref<GameObject> activationTrigger;
    std::string hintText;
    Ref<GameObject> plantedBomb;
    Ref<GameObject> bombParticles;
    bool isSaperatelyTriggered = false;
    int totalEnemiesCount = 0;
    std::vector<Ref<GameObject>> levelEnemies;  // released in waves, front first
    std::vector<glm::vec3> playerPoints;
    std::vector<int> playerIndexWise;  // enemies belonging to each point
    Ref<PlayerMovement> inputController;
    glm::vec3 playerStartingPosition{0.0f};
    bool NoMap = false;
    int GrenadesValue = 0;
    int FlashbangsValue = 0;  // flash-bangs the player gets, given as the frag grenades are

    // The first level controller created that still lives.
    static LevelController* instance() { return instance_.get(); }

    void awake() override;

    // Writes the level's grenade and flash-bang allowances to the store.
    void storeAllowances() const;
    void playerEnterInRange(GameObject* player);
    void activateCertainEnemies(GameObject* player, const std::vector<Ref<GameObject>>& enemiesToActivate);
    void EnemyKilled(GameObject* enemy);
    void ChangePlayerPosition();
    void enablePlantBomb();
    void pickupBomb();
    // Releases the current point's wave; ignored before the first point is reached.
    void AlertEnemies();
    // Moves the player to the next point after 2 s.
    void WaitToCallNext();

    int currentPointIndex() const { return currentPointIndex_; }
    int currentPointPlayers() const { return currentPointPlayers_; }
    int currentWaveEnemiesKilled() const { return currentWaveEnemiesKilled_; }
    bool hasPointsAhead() const;

private:
    Routine releaseWave();
    Routine moveToNextPoint();
    void playDeathSound(const GameObject* enemy) const;

    static inline Ref<LevelController> instance_;
    int currentPointIndex_ = -1;
    int currentPointPlayers_ = 0;
    int currentWaveEnemiesKilled_ = 0;
};

}  // namespace aegis::game
