/*
 * Finds the player by tag, pairs the body with its health and a chest-high aim point, and answers
 * sight and hit questions about that pair. Chase and gun ask for a fresh target each time they
 * need one, because it holds plain pointers and a position of that moment. The sight test and the
 * gun's ray share one mask, so both ignore the enemy layer.
 */
#include "game/player/enemies/player_target.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/player/player_health.h"
#include "game/player/player_layers.h"

namespace aegis::game {

namespace {
// The player's origin is at the feet; enemies aim at the chest, the widest part of the body.
constexpr float ChestHeight = 1.2f;

// Health above the body wins over health below it; PlayerTargetLookup::find keeps the same order.
PlayerHealth* healthOf(const GameObject& body) {
    if (PlayerHealth* health = body.getComponentInParent<PlayerHealth>()) return health;
    return body.getComponentInChildren<PlayerHealth>();
}

PlayerTarget targetOf(GameObject& body, PlayerHealth* health) {
    return {&body, health, body.position() + glm::vec3(0.0f, ChestHeight, 0.0f)};
}

}  // namespace

std::optional<PlayerTarget> findPlayerTarget(const World& world) {
    GameObject* body = world.findWithTag(PlayerTag);
    if (!body) return std::nullopt;
    return targetOf(*body, healthOf(*body));
}

std::optional<PlayerTarget> PlayerTargetLookup::find(const World& world) {
    GameObject* body = world.findWithTag(PlayerTag);
    if (!body) return std::nullopt;
    PlayerHealth* health = health_.get();
    // A missing health also lands here, so a player whose health sits only below the body is
    // searched for on each call.
    if (!health || body_.get() != body || hierarchyVersion_ != world.hierarchyVersion()) {
        health = body->getComponentInParent<PlayerHealth>();
        body_ = body;
        health_ = health;
        hierarchyVersion_ = world.hierarchyVersion();
    }
    // One below the body depends on what is shown there: looked for every time.
    return targetOf(*body, health ? health : body->getComponentInChildren<PlayerHealth>());
}

int enemySightMask() { return AllLayers & ~layerBit(EnemyLayer); }

bool hitsPlayer(const RaycastHit& hit, const PlayerTarget& player) {
    if (!hit.gameObject) return false;
    if (hit.gameObject == player.body || hit.gameObject->isChildOf(*player.body)) return true;
    // Catches colliders outside the body's own branch that share its health through a common
    // parent.
    return player.health && hit.gameObject->getComponentInParent<PlayerHealth>() == player.health;
}

// A line that ends on the player's own collider counts as clear, since the aim point lies inside
// the body.
bool clearLineOfSight(const PhysicsWorld& physics, const glm::vec3& from, const PlayerTarget& player) {
    const auto blocker = physics.linecast(from, player.aimPoint, enemySightMask());
    return !blocker || hitsPlayer(*blocker, player);
}

// From (0, 0, 0) to (3, 10, 4) this gives 5.
float groundDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace aegis::game
