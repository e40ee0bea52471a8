/*
 * Schedules detonate() when the component starts; that call sounds the blast, deals it from the
 * grenade's position, spawns the matching effect there and destroys the object.
 */
#include "game/player/grenade_fuse.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace aegis::game {

void GrenadeFuse::start() { invoke(&GrenadeFuse::detonate, fuseSeconds); }

void GrenadeFuse::detonate() {
    // detonate() is public, so a direct call can come before the timed one; only the first goes
    // off.
    if (detonated_) return;
    detonated_ = true;
    // The grenade's own shell must not block the sight lines of its burst.
    for (Collider* shell : gameObject().getComponents<Collider>()) shell->setEnabled(false);
    if (const PhysicsWorld* physics = physicsOf(*this)) {
        const glm::vec3 center = gameObject().position();
        AudioSystem* audio = engine().service<AudioSystem>();
        if (audio && blastSound) audio->playClipAtPoint(blastSound, center);
        if (kind == GrenadeKind::Frag)
            explodeFrag(*physics, center, frag);
        else
            burstFlash(*physics, center, flash);
    }
    // Outside the physics check: with no physics world nobody is hurt and no sound plays, but the
    // effect still shows and the grenade still goes.
    const std::shared_ptr<const Prefab>& effect = kind == GrenadeKind::Frag ? fragEffect : flashEffect;
    if (effect) {
        if (GameObject* shown = world().instantiate(*effect)) shown->setPosition(gameObject().position());
    }
    world().destroy(gameObject());
}

}  // namespace aegis::game
