#pragma once
// How a package enemy closes in: it walks toward the player along the navigation mesh, taking a new
// destination every `retargetInterval` seconds as the player moves; within its enemy's firing range
// and with the player in sight it stops and turns to face the player. A flash-bang leaves it
// swaying on the spot. The Animator's "Speed" follows its walking speed.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/player/enemies/player_target.h"

namespace aegis {
class Animator;
class NavMeshAgent;
}  // namespace aegis

namespace aegis::game {

class PackageEnemy;

class PackageEnemyChase : public Component {
public:
    float walkSpeed = 3.0f;         // metres per second
    float retargetInterval = 0.5f;  // seconds between new destinations
    float turnSpeed = 360.0f;       // degrees per second while facing the player
    float eyeHeight = 1.6f;         // metres above its feet it looks from

    // Standing within range with the player in sight.
    bool holdingPosition() const { return holding_; }

    void start() override;
    void update() override;

private:
    void retarget();
    void facePlayer(float deltaTime);

    // The enemy's own parts, found once in start rather than searched for every frame.
    PlayerTargetLookup player_;
    Ref<PackageEnemy> enemy_;
    Ref<NavMeshAgent> agent_;
    Ref<Animator> animator_;
    float untilRetarget_ = 0.0f;
    bool holding_ = false;
    float swayTime_ = 0.0f;
};

}  // namespace aegis::game
