/*
 * Counts each kill twice, for the current wave and for the whole level, and turns the totals into
 * a walk to the next point or a completed mission. Moving to a point fixes its wave size;
 * AlertEnemies then releases that many enemies from the front of one list shared by all points.
 * Walks and releases are routines with waits, so the state they use can change while they sleep.
 */
#include "game/mission/level_controller.h"

#include <glm/geometric.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/enemies/scripted/scripted_enemy.h"
#include "game/mission/game_controller.h"
#include "game/player/player_movement.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

void LevelController::awake() {
    storeAllowances();
    if (!instance_) instance_ = this;
}

void LevelController::storeAllowances() const {
    GameConfiguration::SetIntegerGameKeyValue(StoredKeys::grenadesKey, GrenadesValue);
    GameConfiguration::SetIntegerGameKeyValue(StoredKeys::flashbangKey, FlashbangsValue);
}

void LevelController::playerEnterInRange(GameObject* player) {
    allEnemiesActive = true;
    if (activationTrigger) activationTrigger->setActive(false);
    // The level's scripted enemies stand in place: the fight opening wakes them.
    for (const auto& enemy : enemies)
        if (ScriptedEnemy* scripted = enemy ? findScriptedEnemy(*enemy) : nullptr) scripted->sawPlayerInRange(player);
    // A level fought from points releases its enemies wave by wave; one opened by its range
    // trigger brings them all out now.
    if (!playerPoints.empty()) return;
    for (const auto& enemy : levelEnemies)
        if (enemy) enemy->setActive(true);
}

void LevelController::activateCertainEnemies(GameObject*, const std::vector<Ref<GameObject>>&) {}

void LevelController::EnemyKilled(GameObject* enemy) {
    ++currentWaveEnemiesKilled_;
    // For a wave of 3 the third kill starts the walk and resets the count. Before the first point
    // the wave size is 0, so each kill lands here, and the check for a positive size keeps it from
    // starting a walk.
    if (currentWaveEnemiesKilled_ >= currentPointPlayers_) {
        // A point's whole wave down: walk the player on to the next point.
        if (currentPointPlayers_ > 0 && hasPointsAhead()) WaitToCallNext();
        currentWaveEnemiesKilled_ = 0;
    }
    ++enemiesKilled;
    // Kills past the target report completion again, which relies on the mission controller acting
    // on the first ending only.
    if (enemiesKilled >= totalEnemiesCount) {
        if (gc)
            gc->setMissionCompleted();
        else
            Log::line("LevelController ", gameObject().name(), ": no mission controller to complete");
    }
    playDeathSound(enemy);
}

void LevelController::playDeathSound(const GameObject* enemy) const {
    if (!gc || gc->deathClips.empty() || !gc->playerBody) return;
    AudioSystem* audio = engine().service<AudioSystem>();
    if (!audio) return;
    const auto& clips = gc->deathClips;
    const auto& clip = clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    const glm::vec3 player = gc->playerBody->position();
    const float d = enemy ? glm::distance(player, enemy->position()) : 0.0f;
    // The sound is set a tenth of the real distance from the player, along z whatever the true
    // direction: an enemy 30 units away is heard from 3. Without an enemy it plays at the player.
    audio->playClipAtPoint(clip, player + glm::vec3(0.0f, 0.0f, d / 10.0f));
}

void LevelController::ChangePlayerPosition() {}

void LevelController::enablePlantBomb() {
    if (gc) gc->enablePlantBomb();
}

void LevelController::pickupBomb() {
    if (gc) gc->showBombBtn();
}

void LevelController::AlertEnemies() {
    if (currentPointIndex_ < 0) {
        Log::line("LevelController ", gameObject().name(), ": no point reached yet, no wave to release");
        return;
    }
    startRoutine(releaseWave());
}

Routine LevelController::releaseWave() {
    co_await wait(1.0);
    if (levelEnemies.empty()) co_return;
    // Read once after the wait, so this release stays with its point even if the player moves on
    // meanwhile.
    const auto point = static_cast<std::size_t>(currentPointIndex_);
    if (point >= playerIndexWise.size()) co_return;
    // The point's count is used up here, while the wave size to kill was copied on arrival and
    // stays whole. A count of 2 brings enemies out at 1.0 s and 2.5 s. An entry whose enemy is
    // gone still takes its turn and its place in the count.
    while (playerIndexWise[point] > 0 && !levelEnemies.empty()) {
        if (GameObject* enemy = levelEnemies.front().get()) enemy->setActive(true);
        co_await wait(1.0);
        levelEnemies.erase(levelEnemies.begin());
        --playerIndexWise[point];
        co_await wait(0.5);
    }
}

bool LevelController::hasPointsAhead() const {
    // The size is cast to int so that the starting index of -1 compares as less than 0 and a
    // single point still counts as ahead.
    return !playerPoints.empty() && currentPointIndex_ < static_cast<int>(playerPoints.size()) - 1;
}

void LevelController::WaitToCallNext() { startRoutine(moveToNextPoint()); }

Routine LevelController::moveToNextPoint() {
    co_await wait(2.0);
    // Checked again because another walk may have reached the last point during the wait.
    if (!hasPointsAhead()) co_return;
    ++currentPointIndex_;
    const auto point = static_cast<std::size_t>(currentPointIndex_);
    if (point < playerIndexWise.size()) currentPointPlayers_ = playerIndexWise[point];
    if (inputController)
        inputController->moveToPoint(playerPoints[point]);
    else
        Log::line("LevelController ", gameObject().name(), ": no player movement to walk to point ", point);
}

}  // namespace aegis::game
