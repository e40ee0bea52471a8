#include "game/player/enemies/player_target.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/player/player_health.h"
#include "game/player/player_layers.h"

namespace aegis::game {

namespace {
// The player's origin is at the feet; enemies aim at the chest, the widest part of the body.
constexpr float ChestHeight = 1.2f;
}  // namespace

std::optional<PlayerTarget> findPlayerTarget(const World& world) {
    GameObject* body = world.findWithTag(PlayerTag);
    if (!body) return std::nullopt;
    PlayerTarget target;
    target.body = body;
    target.health = body->getComponentInParent<PlayerHealth>();
    if (!target.health) target.health = body->getComponentInChildren<PlayerHealth>();
    target.aimPoint = body->position() + glm::vec3(0.0f, ChestHeight, 0.0f);
    return target;
}

int enemySightMask() { return AllLayers & ~layerBit(EnemyLayer); }

bool hitsPlayer(const RaycastHit& hit, const PlayerTarget& player) {
    if (!hit.gameObject) return false;
    if (hit.gameObject == player.body || hit.gameObject->isChildOf(*player.body)) return true;
    return player.health && hit.gameObject->getComponentInParent<PlayerHealth>() == player.health;
}

bool clearLineOfSight(const PhysicsWorld& physics, const glm::vec3& from, const PlayerTarget& player) {
    const auto blocker = physics.linecast(from, player.aimPoint, enemySightMask());
    return !blocker || hitsPlayer(*blocker, player);
}

float groundDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace aegis::game
