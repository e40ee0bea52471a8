/*
 * Runs a fixed pool of child objects as particles, switching their effects on and off instead of
 * creating and destroying objects. Enabling fills the pool if it is empty and lets out the burst;
 * each update first moves or retires the live particles, then emits what the rate has earned.
 * Every particle starts in spawn(), which takes the first free slot, so slots retired in an update
 * can be used again in the same one.
 */
#include "engine/render/billboard_emitter.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace aegis {
namespace {

glm::vec3 randomIn(const glm::vec3& halfExtents) {
    return {Random::Range(-halfExtents.x, halfExtents.x), Random::Range(-halfExtents.y, halfExtents.y),
            Random::Range(-halfExtents.z, halfExtents.z)};
}

}  // namespace

void BillboardEmitter::makePool() {
    // A bad capacity in data is clamped rather than trusted: a pool is cheap, a runaway one is not.
    const int size = std::clamp(capacity, 0, 256);
    pool_.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        GameObject& particle = world().createObject("Particle", &gameObject());
        particle.setLayer(gameObject().layer());
        auto& effect = particle.addComponent<BillboardEffect>();
        // The pool reuses this object, so the effect must not destroy it when its life ends.
        effect.destroyWhenDone = false;
        effect.setEnabled(false);
        pool_.push_back(Particle{Ref<Component>(static_cast<Component*>(&effect)), {}, false});
    }
}

void BillboardEmitter::onEnable() {
    // `capacity` is read only while the pool is empty; changing it later does not resize an
    // existing pool.
    if (pool_.empty()) makePool();
    elapsed_ = 0.0f;
    owed_ = 0.0f;
    emit(burst);
}

void BillboardEmitter::onDisable() {
    for (Particle& p : pool_) {
        if (BillboardEffect* e = p.effect()) e->setEnabled(false);
        p.alive = false;
    }
}

bool BillboardEmitter::emitting() const {
    return isActiveAndEnabled() && rate > 0.0f && (duration <= 0.0f || elapsed_ < duration);
}

int BillboardEmitter::aliveCount() const {
    return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [](const Particle& p) { return p.alive; }));
}

void BillboardEmitter::emit(int count) {
    for (int i = 0; i < count; ++i)
        if (!spawn()) return;
}

bool BillboardEmitter::spawn() {
    for (Particle& p : pool_) {
        if (p.alive || !p.effect()) continue;
        BillboardEffect& e = *p.effect();
        e.kind = kind;
        e.blend = blend;
        // The floor of 0.01 matters because an effect with a lifetime of 0 or less never finishes
        // and would hold its slot. A lifetime of 2 gives 1.5 to 2 seconds.
        e.lifetime = std::max(0.01f, lifetime) * Random::Range(0.75f, 1.0f);
        e.startSize = startSize;
        e.endSize = endSize;
        e.startColor = startColor;
        e.endColor = endColor;
        e.spin = spin * (Random::Range(0, 2) == 0 ? -1.0f : 1.0f);
        e.restart();
        e.setEnabled(true);
        // `area` is the full size of the box, so it is halved: 2 gives -1 to 1. `velocitySpread`
        // is already a half extent.
        e.gameObject().setLocalPosition(randomIn(area * 0.5f));
        p.velocity = velocity + randomIn(velocitySpread);
        p.alive = true;
        return true;
    }
    return false;
}

void BillboardEmitter::update() {
    const float dt = world().clock().deltaTime();
    if (!(dt > 0.0f)) return;
    for (Particle& p : pool_) {
        if (!p.alive) continue;
        BillboardEffect* e = p.effect();
        // A slot whose effect is gone is retired as well, and spawn() passes over it from then on.
        if (!e || e->finished()) {
            if (e) e->setEnabled(false);
            p.alive = false;
            continue;
        }
        p.velocity += acceleration * dt;
        GameObject& o = e->gameObject();
        o.setLocalPosition(o.localPosition() + p.velocity * dt);
    }
    if (emitting()) {
        // The fraction carries over between frames. At a rate of 20 and steps of 0.03 s, the first
        // owes 0.6 and emits none; the second owes 1.2, emits one and keeps 0.2. Particles that
        // find no free slot are dropped, not owed.
        owed_ += rate * dt;
        const int due = static_cast<int>(owed_);
        owed_ -= static_cast<float>(due);
        emit(due);
    }
    elapsed_ += dt;
    // With a rate of 0 the emitter is never emitting, so it goes once its burst has died. With a
    // positive rate and a duration of 0 it keeps emitting and does not end by itself.
    if (destroyWhenDone && !emitting() && aliveCount() == 0) world().destroy(gameObject());
}

}  // namespace aegis
