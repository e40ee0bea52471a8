#pragma once
// The physics layers and tags the player package and the scenes agree on.
#include <string_view>

#include "engine/physics/layers.h"

namespace aegis {
class GameObject;
class World;
}  // namespace aegis

namespace aegis::game {

// The player's own capsule sits here, so the player's rays never stop inside the player.
constexpr int PlayerLayer = 8;
// Enemies: automatic fire holds the trigger while the aim rests on this layer.
constexpr int EnemyLayer = 13;
// What the player's bullets and the aim ray see: everything but the player.
constexpr int PlayerShotMask = AllLayers & ~layerBit(PlayerLayer);

// The player's collider object (what enemy bullets hurt) and the object enemies aim at.
constexpr std::string_view PlayerTag = "Player";
constexpr std::string_view TargetTag = "target";

// The layers the player's objects are on: PlayerLayer and the layer of every object tagged "Player" now.
int playerLayers(const World& world);

// Makes the trigger colliders on `object` report the player's layers alone: for volumes whose
// handlers react to the player only, so the enemies, grenades and ragdolls passing through them
// are not tested against them every step. Called before the triggers' first step (an awake), when
// they can be overlapping nothing yet.
void hearOnlyThePlayer(GameObject& object);

}  // namespace aegis::game
