/*
 * Moves a bullet by ray sweep, from `awake` and then each update, through the one method `fly`;
 * `spent_` marks a bullet that has struck and keeps it from flying or hitting again.
 */
#include "game/enemies/terrorist/bullet_normal.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/terrorist/projectile_sweep.h"
#include "game/player/player_health.h"
#include "game/player/player_layers.h"

namespace aegis::game {

// The first stretch is swept here already, so `shooter` must be set before this runs, or the
// bullet can strike the one who fired it.
void bulletNormal::awake() {
    fly(engine().clock().deltaTime());
    if (!spent_) invoke(&bulletNormal::removeSelf, LifeTime);
}

void bulletNormal::update() { fly(engine().clock().deltaTime()); }

void bulletNormal::fly(float deltaTime) {
    if (spent_) return;
    GameObject& self = gameObject();
    const glm::vec3 from = self.position();
    const glm::vec3 heading = self.forward();
    // At speed 100 and a frame of 0.02 s the ray covers 2 units.
    const float stretch = speed * deltaTime;
    if (const auto hit = firstHitAlong(physicsOf(*this), from, heading, stretch, shooter.get())) {
        if (hit->gameObject->compareTag(PlayerTag))
            if (auto* health = hit->gameObject->getComponent<PlayerHealth>()) health->damage(Damage, nullptr, false);
        self.setPosition(hit->point);
        spent_ = true;
        self.setActive(false);
        world().destroy(self);
        return;
    }
    self.setPosition(from + heading * stretch);
}

void bulletNormal::removeSelf() { world().destroy(gameObject()); }

}  // namespace aegis::game
