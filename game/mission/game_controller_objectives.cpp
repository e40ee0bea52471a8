// The mission controller's bomb and hostage objectives: carrying and planting the bomb, its blast,
// the hostages' fire-up and the pipe-breaking that frees them, and the endings they lead to.
#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/mission/game_controller.h"
#include "game/mission/hostage_level_controller.h"
#include "game/player/shot.h"

namespace aegis::game {
namespace {

// Everything in the scene that takes hits, once each: the receiver at the top of its object tree
// (an enemy's root rather than each of its body parts), the player's own left out.
std::vector<ShotReceiver*> enemyReceivers(const World& world, const GameObject* player) {
    std::vector<ShotReceiver*> found;
    for (ShotReceiver* receiver : world.findObjectsOfType<ShotReceiver>()) {
        const auto* component = dynamic_cast<const Component*>(receiver);
        if (!component) continue;
        const GameObject& object = component->gameObject();
        const GameObject* parent = object.parent();
        if (parent && parent->getComponentInParent<ShotReceiver>()) continue;
        bool isPlayer = false;
        for (const GameObject* o = &object; o; o = o->parent()) isPlayer = isPlayer || o == player;
        if (!isPlayer) found.push_back(receiver);
    }
    return found;
}

}  // namespace

void GameController::showBombBtn() {
    if (bombPlanted_) return;
    bombCarried_ = true;
    hud_->showBombBtn();
    // Picked up inside the zone: it can go down at once.
    if (inPlantZone_) hud_->enableBombBtn();
}

void GameController::enablePlantBomb() {
    inPlantZone_ = true;
    if (bombCarried_) hud_->enableBombBtn();
}

void GameController::leavePlantZone() {
    inPlantZone_ = false;
    if (bombCarried_) hud_->showBombBtn();
}

void GameController::plantBombOnClick() {
    if (!bombCarried_ || !inPlantZone_ || missionEnded()) return;
    bombCarried_ = false;
    bombPlanted_ = true;
    hud_->btnClick();
    hud_->hideHealthPanel();
    hud_->hideBombBtn();
    if (level && level->plantedBomb) level->plantedBomb->setActive(true);
    hud_->showBombTimer();
    invoke(&GameController::ChangePlayerPosition, 2.0f);
}

void GameController::ChangePlayerPosition() {
    if (level) level->ChangePlayerPosition();
}

void GameController::detotanteBomb() {
    hud_->hideTimer();
    if (!level) return;
    const GameObject* bomb = level->plantedBomb.get();
    const GameObject* body = playerBody ? playerBody.get() : mainPlayer.get();
    const float d = bomb && body ? glm::distance(body->position(), bomb->position()) : 0.0f;
    if (level->bombParticles) level->bombParticles->setActive(true);
    // The bomb has gone off: its beeping ends with it.
    if (AudioSource* beep = bomb ? bomb->getComponent<AudioSource>() : nullptr) beep->stop();
    if (AudioSource* blastSound = level->gameObject().getComponent<AudioSource>()) blastSound->play();

    if (d < safeBlastDistance) {
        // Told as the blast before the death it causes, which the latch then ignores.
        if (claimEnding(MissionEnding::Blast)) playLoss(MissionEnding::Blast);
        if (playerCharacter) playerCharacter->damage(blastPlayerDamage, nullptr, false);
        return;
    }
    // The bomb clears the level before its kills are counted, so they cannot complete it a second time.
    if (!claimEnding(MissionEnding::BombCleared)) return;
    const glm::vec3 center = bomb ? bomb->position() : glm::vec3(0.0f);
    for (ShotReceiver* receiver : enemyReceivers(world(), body)) {
        const auto* target = dynamic_cast<const Component*>(receiver);
        Shot shot;
        shot.damage = blastEnemyDamage;
        shot.point = target->gameObject().position();
        const glm::vec3 away = shot.point - center;
        shot.direction = glm::length(away) > 1e-4f ? glm::normalize(away) : glm::vec3(0.0f, 1.0f, 0.0f);
        shot.attacker = playerBody;
        shot.attackerPosition = center;
        shot.fromPlayer = true;
        shot.explosion = true;
        receiver->receiveShot(shot);
    }
    invoke(&GameController::clearBombLevel, 2.0f);
}

void GameController::clearBombLevel() {
    if (ending_ && *ending_ != MissionEnding::BombCleared) return;
    if (!ending_) claimEnding(MissionEnding::BombCleared);
    setTimeScale(0.0f);
    playWin(MissionEnding::BombCleared);
}

void GameController::takePlayerInput() {
    if (input) {
        input->walkBtnUnPressed();
        input->runBtnUnPressed();
    }
    hud_->hideHud();
}

void GameController::showHintMenu() {
    if (!missionEnded()) hud_->showHintAndTimer();
}

void GameController::hitPipe() {
    HostageLevelController* hostages = level ? level->gameObject().getComponent<HostageLevelController>() : nullptr;
    if (!hostages || !hostages->molotovFired || pipesHit_ || missionEnded()) return;
    pipesHit_ = true;  // the pipes break once, however many shots reach them
    hud_->hideTimer();
    startRoutine(breakPipes());
}

Routine GameController::breakPipes() {
    HostageLevelController* hostages = level ? level->gameObject().getComponent<HostageLevelController>() : nullptr;
    if (!hostages) co_return;
    co_await hostages->breakPipes();
    setHostageLevelCompleted();
}

void GameController::setHostageLevelCompleted() {
    if (!claimEnding(MissionEnding::HostagesFreed)) return;
    setTimeScale(0.0f);
    playWin(MissionEnding::HostagesFreed);
}

void GameController::hostagesBurnt() {
    if (claimEnding(MissionEnding::TimeOut)) playLoss(MissionEnding::TimeOut);
}

}  // namespace aegis::game
