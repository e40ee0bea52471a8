#include "game/player/auto_fire.h"

#include "engine/core/game_object.h"
#include "engine/store/settings_store.h"
#include "game/player/player_layers.h"
#include "game/state/stored_keys.h"

namespace aegis::game {

bool firesByHand(const SettingsStore* store) {
    // Without a store nothing can switch automatic fire on; the fire button stays in charge.
    return !store || store->getString(StoredKeys::manualShootKey, "") == "YES";
}

bool aimRestsOnEnemy(const PhysicsWorld& physics, const glm::vec3& origin, const glm::vec3& direction, int layerMask) {
    const auto hit = physics.raycast(origin, direction, AutoFireRange, layerMask);
    return hit && hit->gameObject && hit->gameObject->layer() == EnemyLayer;
}

}  // namespace aegis::game
