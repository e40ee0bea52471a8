#include "game/enemies/terrorist/terrorist_rocket.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/terrorist/projectile_sweep.h"
#include "game/player/player_health.h"
#include "game/player/player_layers.h"

namespace aegis::game {

float rocketBlastDamage(float damage, float radius, float distance) {
    if (radius <= 0.0f || distance >= radius) return 0.0f;
    return damage * (1.0f - std::max(0.0f, distance) / radius);
}

void TerroristRocket::awake() {
    if (GameObject* blast = gameObject().find("Blast")) blast->setActive(false);
    invoke(&TerroristRocket::explode, LifeTime);
}

void TerroristRocket::update() {
    if (!burst_) fly(engine().clock().deltaTime());
}

void TerroristRocket::fly(float deltaTime) {
    GameObject& self = gameObject();
    const glm::vec3 from = self.position();
    const glm::vec3 heading = self.forward();
    const float stretch = speed * deltaTime;
    if (const auto hit = firstHitAlong(physicsOf(*this), from, heading, stretch, shooter.get())) {
        self.setPosition(hit->point);
        explode();
        return;
    }
    self.setPosition(from + heading * stretch);
}

void TerroristRocket::explode() {
    if (burst_) return;
    burst_ = true;
    cancelInvoke(&TerroristRocket::explode);
    const glm::vec3 center = gameObject().position();
    if (const PhysicsWorld* physics = physicsOf(*this)) {
        // The player's nearest collider within reach takes the blast, once. Only the player's
        // layers are tested: every collider the blast could take is on them, and the limbs of
        // every terrorist in reach are not.
        PlayerHealth* victim = nullptr;
        float nearest = BlastRadius;
        for (Collider* collider : physics->overlapSphere(center, BlastRadius, playerLayers(world()))) {
            GameObject& object = collider->gameObject();
            if (!object.compareTag(PlayerTag)) continue;
            auto* health = object.getComponent<PlayerHealth>();
            if (!health) continue;
            const float distance = glm::length(object.position() - center);
            if (!victim || distance < nearest) {
                victim = health;
                nearest = distance;
            }
        }
        if (victim) {
            // A collider the sphere reached has its centre a little outside at worst: still a graze.
            damageDealt_ = std::max(rocketBlastDamage(Damage, BlastRadius, nearest), Damage * 0.05f);
            victim->damage(damageDealt_, shooter.get(), false);
        }
    }
    for (auto& child : gameObject().children()) child->setActive(child->name() == "Blast");
    invoke(&TerroristRocket::removeSelf, BlastShowTime);
}

void TerroristRocket::removeSelf() { world().destroy(gameObject()); }

}  // namespace aegis::game
