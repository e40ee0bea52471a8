/*
 * Collects the player's layers into a mask and narrows an object's trigger colliders to it.
 */
#include "game/player/player_layers.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace aegis::game {

int playerLayers(const World& world) {
    int mask = layerBit(PlayerLayer);
    // A snapshot: an object tagged later on another layer is missed until the mask is built again.
    for (const GameObject* object : world.findAllWithTag(PlayerTag)) mask |= layerBit(object->layer());
    return mask;
}

void hearOnlyThePlayer(GameObject& object) {
    const World* world = object.world();
    if (!world) return;
    const int layers = playerLayers(*world);
    for (Collider* collider : object.getComponents<Collider>()) {
        // Solid colliders keep their settings, and triggers already narrowed skip the refresh.
        if (!collider->isTrigger || collider->triggerLayers == layers) continue;
        collider->triggerLayers = layers;
        collider->refresh();
    }
}

}  // namespace aegis::game
