#pragma once
// The physics layers and tags the player package and the scenes agree on.
#include <string_view>

#include "engine/physics/layers.h"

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

}  // namespace aegis::game
