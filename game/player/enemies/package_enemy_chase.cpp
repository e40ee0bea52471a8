/*
 * Steers one enemy frame by frame: a dead one is left alone, a staggered one is stopped and
 * swayed, and any other chooses at intervals between walking to the player and standing to face
 * them. The choice is kept in holding_, which the gun reads through holdingPosition() to decide
 * whether it may fire. start has to run first, since update works through the references it
 * fetches.
 */
#include "game/player/enemies/package_enemy_chase.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics_world.h"
#include "game/player/enemies/package_enemy.h"
#include "game/player/enemies/player_target.h"

namespace aegis::game {

namespace {
// Sway of a staggered enemy: degrees either way, swings per second.
constexpr float SwayDegrees = 25.0f;
constexpr float SwayRate = 1.5f;
}  // namespace

void PackageEnemyChase::start() {
    enemy_ = gameObject().getComponent<PackageEnemy>();
    agent_ = gameObject().getComponent<NavMeshAgent>();
    animator_ = gameObject().getComponentInChildren<Animator>();
    // The speed is handed to the agent only here, so a walkSpeed changed later does not alter the
    // pace.
    if (NavMeshAgent* agent = agent_.get()) agent->setSpeed(walkSpeed);
    untilRetarget_ = 0.0f;
}

void PackageEnemyChase::update() {
    const PackageEnemy* enemy = enemy_.get();
    NavMeshAgent* agent = agent_.get();
    if (!enemy || enemy->isDead() || !agent) return;
    const float dt = engine().clock().deltaTime();
    if (enemy->isStaggered()) {
        agent->stop();
        holding_ = false;
        swayTime_ += dt;
        const float sway = std::sin(swayTime_ * SwayRate * 2.0f * math::Pi) * SwayDegrees;
        gameObject().setRotation(gameObject().rotation() *
                                 glm::angleAxis(sway * dt * math::Deg2Rad, glm::vec3(0.0f, 1.0f, 0.0f)));
    } else {
        untilRetarget_ -= dt;
        // Zero from start makes the first update choose at once. The timer stands still during a
        // stagger, so what was left of the interval runs on afterwards.
        if (untilRetarget_ <= 0.0f) {
            untilRetarget_ = retargetInterval;
            retarget();
        }
        if (holding_) facePlayer(dt);
    }
    if (Animator* animator = animator_.get())
        animator->setFloat("Speed", agent->isStopped() ? 0.0f : glm::length(agent->velocity()));
}

void PackageEnemyChase::retarget() {
    // The enemy is used unchecked below: update, the only caller, has already returned if it is
    // null.
    NavMeshAgent* agent = agent_.get();
    const PackageEnemy* enemy = enemy_.get();
    const auto player = player_.find(world());
    if (!player) {
        agent->stop();
        holding_ = false;
        return;
    }
    const glm::vec3 feet = gameObject().position();
    const glm::vec3 playerFeet = player->body->position();
    const PhysicsWorld* physics = physicsOf(*this);
    const bool inRange = groundDistance(feet, playerFeet) <= enemy->firingRange;
    const bool inSight = physics && clearLineOfSight(*physics, feet + glm::vec3(0.0f, eyeHeight, 0.0f), *player);
    holding_ = inRange && inSight;
    if (holding_) {
        agent->stop();
        return;
    }
    agent->resume();
    agent->setDestination(playerFeet);
}

void PackageEnemyChase::facePlayer(float deltaTime) {
    const auto player = player_.find(world());
    if (!player) return;
    glm::vec3 toward = player->body->position() - gameObject().position();
    // Height is dropped so the figure stays upright instead of tipping toward a player above or
    // below it.
    toward.y = 0.0f;
    if (glm::length(toward) < 1e-3f) return;
    const glm::quat wanted = math::lookRotation(toward);
    // At 360 degrees per second, a frame of 0.02 seconds turns it by at most 7.2 degrees.
    gameObject().setRotation(math::rotateTowards(gameObject().rotation(), wanted, turnSpeed * deltaTime));
}

}  // namespace aegis::game
