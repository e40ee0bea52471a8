/*
 * Each frame the player's hit tally, health and magazine are compared with what was last seen, and
 * the changes drive the hit marker, the screen edges and the reload prompt. Nothing is pushed here
 * by the player: a rise in hits or a drop in health is noticed by polling, then fades on a
 * countdown. The player is looked up first, since the displays read the references that finds.
 */
#include "game/hud/combat_feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/player/player_health.h"
#include "game/player/player_shooting.h"

namespace aegis::game {

// Tried again each frame until both components are found, so the player may appear after this
// object.
void CombatFeedback::findPlayer() {
    if (shooting && health) return;
    GameObject* player = world().findWithTag("Player");
    if (!player) return;
    if (!shooting) shooting = player->getComponent<PlayerShooting>();
    if (!health) health = player->getComponent<PlayerHealth>();
}

void CombatFeedback::update() {
    findPlayer();
    // Real time: the markers fade out even while the game clock is held (a pause, the end screens).
    const float dt = engine().clock().unscaledDeltaTime();
    showHitMarker(dt);
    showEdges(dt);
    showReloadPrompt();
}

void CombatFeedback::showHitMarker(float dt) {
    if (const PlayerShooting* s = shooting.get()) {
        const HitTally& hits = s->hits();
        // A negative count means no tally has been read yet, so hits scored before the first look
        // don't flash. A new hit restarts the full countdown.
        if (enemyHitsSeen_ >= 0 && hits.enemyHits > enemyHitsSeen_) {
            hitLeft_ = hitSeconds;
            headShot_ = hits.headHits > headHitsSeen_;
        }
        enemyHitsSeen_ = hits.enemyHits;
        headHitsSeen_ = hits.headHits;
    }
    hitLeft_ = std::max(0.0f, hitLeft_ - dt);
    GameObject* marker = hitMarker.get();
    if (!marker) return;
    if (marker->activeSelf() != showsHit()) marker->setActive(showsHit());
    if (!showsHit()) return;
    const float scale = headShot_ ? headShotScale : 1.0f;
    marker->setLocalScale(glm::vec3(scale, scale, 1.0f));
    for (const auto& child : marker->children())
        if (Image* image = child->getComponent<Image>()) image->color = headShot_ ? headShotColor : hitColor;
}

namespace {

// How much of a hit's flash each edge gets: the edge toward the shooter all of it, the others less.
std::array<float, 4> weightsToward(const PlayerHealth& health) {
    const GameObject* shooter = health.lastAttacker();
    if (!shooter) return {1.0f, 1.0f, 1.0f, 1.0f};
    const GameObject& body = health.gameObject();
    const glm::vec3 to = shooter->position() - body.position();
    const glm::vec2 local{glm::dot(to, body.right()), glm::dot(to, body.forward())};
    if (glm::length(local) < 1e-3f) return {1.0f, 1.0f, 1.0f, 1.0f};
    const glm::vec2 d = glm::normalize(local);
    const std::array<glm::vec2, 4> edgeWays = {glm::vec2(0, 1), glm::vec2(0, -1), glm::vec2(-1, 0), glm::vec2(1, 0)};
    std::array<float, 4> w{};
    // The order is ahead, behind, left, right. A shooter straight ahead gives 1 to the first edge
    // and 0.25 to the rest; one ahead and to the right at 45 degrees gives about 0.78 to both of
    // those edges.
    for (std::size_t i = 0; i < 4; ++i) w[i] = 0.25f + 0.75f * std::max(0.0f, glm::dot(d, edgeWays[i]));
    return w;
}

}  // namespace

void CombatFeedback::showEdges(float dt) {
    const float now = health ? health->Health : 100.0f;
    // A negative lastHealth_ marks the first reading, which can't count as a loss.
    if (lastHealth_ >= 0.0f && now < lastHealth_) {
        flashLeft_ = flashSeconds;
        flashWeights_ = weightsToward(*health);
    }
    lastHealth_ = now;
    flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    const float flash = flashSeconds > 0.0f ? flashAlpha * flashLeft_ / flashSeconds : 0.0f;
    float pulse = 0.0f;
    if (now > 0.0f && now < lowHealth) {
        pulseTime_ += dt;
        // The cosine makes the pulse start at 0 and peak at pulseAlpha half a period later.
        // Resetting the time outside the low range lets each new spell fade in from nothing.
        pulse = pulseAlpha * 0.5f * (1.0f - std::cos(2.0f * math::Pi * pulsePerSecond * pulseTime_));
    } else {
        pulseTime_ = 0.0f;
    }
    edgeAlpha_ = std::max(flash, pulse);
    // The stronger of the two wins instead of their sum, and only the flash is weighted by
    // direction.
    for (std::size_t i = 0; i < edgeAlphas_.size(); ++i) edgeAlphas_[i] = std::max(flash * flashWeights_[i], pulse);
    for (std::size_t i = 0; i < edges.size(); ++i)
        if (Image* image = edges[i].get()) image->color.a = edgeAlphas_[i % edgeAlphas_.size()];
}

void CombatFeedback::showReloadPrompt() {
    GameObject* prompt = reloadPrompt.get();
    if (!prompt) return;
    // A magazine size of 0 never prompts, and the prompt goes away once reloading starts.
    const bool empty =
        shooting && shooting->bulletsPerMagazine() > 0 && shooting->bulletsLeft() == 0 && !shooting->isReloading();
    if (prompt->activeSelf() != empty) prompt->setActive(empty);
}

}  // namespace aegis::game
