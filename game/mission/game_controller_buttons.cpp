// The mission controller's HUD buttons and the hits and effects other parts of the game hand it.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/packages/minimap/map_item.h"
#include "game/ads/ads_manager.h"
#include "game/enemies/scripted/scripted_enemy.h"
#include "game/mission/game_controller.h"
#include "game/player/shot_delivery.h"

namespace aegis::game {

void GameController::startMissionOnClick() {
    if (started_) return;
    started_ = true;
    hud_->btnClick();
    if (level) {
        level->ChangePlayerPosition();
        // A level fought from points walks the player to its first one.
        if (level->currentPointIndex() < 0 && level->hasPointsAhead()) level->WaitToCallNext();
    }
    setTimeScale(1.0f);
    hud_->showHud();
}

void GameController::hitEnemy(float damage, GameObject& enemyObj, const glm::vec3& direction) {
    if (level && !level->allEnemiesActive && !level->isSaperatelyTriggered) level->playerEnterInRange(playerBody.get());
    if (enemyObj.compareTag("EnemyHead")) AddHeadShot();
    // A scripted enemy takes the hit itself; its receiver sent it here and must not see it again.
    if (ScriptedEnemy* scripted = findScriptedEnemy(enemyObj)) {
        scripted->takeHit(static_cast<int>(std::lround(damage)), enemyObj, direction);
        return;
    }
    Shot shot;
    shot.damage = damage;
    shot.point = enemyObj.position();
    shot.direction = direction;
    shot.attacker = playerBody;
    if (playerBody) shot.attackerPosition = playerBody->position();
    deliverShot(enemyObj, shot);
}

void GameController::showFlashEffect() {
    if (falseEffectObj) falseEffectObj->setActive(true);
}

void GameController::pauseGameOnClick() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(false);
    hud_->btnClick();
    setTimeScale(0.0f);
    hud_->showPauseMenu();
}

void GameController::resumeGameOnclick() {
    hud_->btnClick();
    setTimeScale(1.0f);
    hud_->hidePauseMenu();
}

void GameController::showHintOnClick() {
    hud_->btnClick();
    setTimeScale(0.0f);
    if (level) hud_->showHintDetails(level->hintText);
}

void GameController::hintGotItOnClick() {
    setTimeScale(1.0f);
    hud_->closeHint();
}

void GameController::doubleRewardOnClick() {
    // Held by this controller: it and the HUD go with the gameplay scene, so a video that ends
    // after the player has left pays nothing.
    AdsManager::OfferRewardedVideo(RewardCallback(*this, "double reward", [this] { hud_->doubleReward(); }));
}

void GameController::creaateIconOnMap() {
    if (isIconOnMapCreated || !level) return;
    // Everything of the level that carries a map item goes on the map, whatever kind of enemy or
    // objective it is: the wave list, and any other object under the level (hidden ones get their
    // icon when they are shown). The player's own item shows where he stands.
    for (const auto& enemy : level->levelEnemies) {
        if (!enemy) continue;
        if (auto* item = enemy->getComponentInChildren<MapItem>(true)) item->creaateIconOnMap();
    }
    for (MapItem* item : level->gameObject().getComponentsInChildren<MapItem>(true)) item->creaateIconOnMap();
    if (mainPlayer)
        if (auto* item = mainPlayer->getComponent<MapItem>()) item->creaateIconOnMap();
    isIconOnMapCreated = true;
}

}  // namespace aegis::game
