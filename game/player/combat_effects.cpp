/*
 * Draws short-lived combat effects with a ring of reusable billboards. Waking fills the pool with
 * hidden child objects; until then a spawn does nothing. Each spawn takes the slot at next_, gives
 * it the look for its effect, places it and shows it, and update hides it again once it has
 * finished. A bullet hit goes through surfaceOf first, which picks the effect or effects to spawn.
 */
#include "game/player/combat_effects.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/billboard_effect.h"
#include "game/player/player_layers.h"

namespace aegis::game {
namespace {

// The rows of the table below must follow the order of the CombatEffect values, from MuzzleFlash
// at 0 to Blood at 5; a new value without a row would index past the end. A row that leaves out
// spin gets 0.
struct EffectLook {
    BillboardKind kind;
    BillboardBlend blend;
    float lifetime, startSize, endSize;
    glm::vec4 startColor, endColor;
    float spin = 0.0f;
};

// One look per effect, indexed by CombatEffect.
const std::array<EffectLook, 6> looks{{
    {BillboardKind::MuzzleFlash,
     BillboardBlend::Additive,
     0.06f,
     0.45f,
     0.25f,
     {1.0f, 0.85f, 0.45f, 1.0f},
     {1.0f, 0.45f, 0.1f, 0.0f}},
    {BillboardKind::Tracer,
     BillboardBlend::Additive,
     0.07f,
     1.0f,
     1.0f,
     {1.0f, 0.9f, 0.6f, 0.9f},
     {1.0f, 0.7f, 0.3f, 0.0f}},
    {BillboardKind::Impact,
     BillboardBlend::Alpha,
     0.5f,
     0.2f,
     0.7f,
     {0.66f, 0.62f, 0.56f, 0.9f},
     {0.55f, 0.52f, 0.48f, 0.0f},
     40.0f},
    {BillboardKind::Impact,
     BillboardBlend::Additive,
     0.14f,
     0.35f,
     0.08f,
     {1.0f, 0.9f, 0.55f, 1.0f},
     {1.0f, 0.5f, 0.15f, 0.0f}},
    {BillboardKind::Smoke,
     BillboardBlend::Alpha,
     0.7f,
     0.25f,
     0.9f,
     {0.58f, 0.48f, 0.34f, 0.85f},
     {0.5f, 0.42f, 0.3f, 0.0f},
     30.0f},
    {BillboardKind::Impact,
     BillboardBlend::Alpha,
     0.35f,
     0.18f,
     0.5f,
     {0.62f, 0.02f, 0.02f, 0.95f},
     {0.35f, 0.0f, 0.0f, 0.0f}},
}};

// Writes every setting, since a reused billboard still carries its last effect's look: Blood after
// Dust must bring spin from 40 back to 0. destroyWhenDone stays false because the pool needs the
// object again.
void dress(BillboardEffect& billboard, const EffectLook& look) {
    billboard.kind = look.kind;
    billboard.blend = look.blend;
    billboard.lifetime = look.lifetime;
    billboard.startSize = look.startSize;
    billboard.endSize = look.endSize;
    billboard.startColor = look.startColor;
    billboard.endColor = look.endColor;
    billboard.spin = look.spin;
    billboard.tracerWidth = 0.025f;
    billboard.destroyWhenDone = false;
}

}  // namespace

CombatEffects* CombatEffects::in(const World& world) { return world.findObjectOfType<CombatEffects>(); }

// Searches again when the cached component has gone, and on every call while the world has none.
CombatEffects* CombatEffects::in(const World& world, Ref<CombatEffects>& cache) {
    if (!cache) cache = in(world);
    return cache.get();
}

void CombatEffects::awake() {
    // A poolSize of 0 or less gives one billboard and 5000 gives 1024, so the cast below never
    // sees a negative number.
    const int size = std::clamp(poolSize, 1, 1024);
    pool_.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        GameObject& holder = world().createObject("Effect" + std::to_string(i), &gameObject());
        holder.addComponent<BillboardEffect>().destroyWhenDone = false;
        holder.setActive(false);
        pool_.emplace_back(holder);
    }
}

void CombatEffects::spawn(CombatEffect effect, const glm::vec3& at, const glm::vec3& tracerEnd) {
    if (pool_.empty()) return;
    BillboardEffect* billboard = billboardAt(next_);
    // Moves on before the null check, so a slot whose object is gone costs one effect and does not
    // block the ring. With 64 slots, 63 is followed by 0.
    next_ = (next_ + 1) % pool_.size();
    if (!billboard) return;
    dress(*billboard, looks[static_cast<std::size_t>(effect)]);
    billboard->tracerEnd = tracerEnd;
    billboard->restart();
    GameObject& holder = billboard->gameObject();
    holder.setPosition(at);
    holder.setActive(true);
}

void CombatEffects::bulletHit(const RaycastHit& hit) {
    // A zero normal cannot be normalized, so such a hit keeps its exact point. A floor hit at
    // height 2 with an upward normal is drawn at 2.04.
    const glm::vec3 off = glm::length(hit.normal) > 0.5f ? glm::normalize(hit.normal) * 0.04f : glm::vec3(0.0f);
    const glm::vec3 at = hit.point + off;
    switch (surfaceOf(hit)) {
    case SurfaceKind::Flesh: spawn(CombatEffect::Blood, at); break;
    // Metal takes two slots for one hit, so 32 such hits go once round a pool of 64.
    case SurfaceKind::Metal:
        spawn(CombatEffect::Sparks, at);
        spawn(CombatEffect::Dust, at);
        break;
    case SurfaceKind::Ground: spawn(CombatEffect::GroundDust, at); break;
    case SurfaceKind::Wall: spawn(CombatEffect::Dust, at); break;
    }
}

void CombatEffects::update() {
    // A spent billboard goes back to the pool hidden, drawing nothing until it is taken again.
    for (std::size_t i = 0; i < pool_.size(); ++i)
        if (BillboardEffect* billboard = billboardAt(i);
            billboard && billboard->finished() && billboard->gameObject().activeSelf())
            billboard->gameObject().setActive(false);
}

// Null when the object or its billboard is gone, which callers must check; the index must be below
// the pool's size.
BillboardEffect* CombatEffects::billboardAt(std::size_t i) const {
    GameObject* holder = pool_[i].get();
    return holder ? holder->getComponent<BillboardEffect>() : nullptr;
}

int CombatEffects::showing() const {
    return static_cast<int>(std::count_if(
        pool_.begin(), pool_.end(), [](const Ref<GameObject>& holder) { return holder && holder->activeSelf(); }));
}

// The order matters: an enemy bleeds even if it carries a SurfaceMaterial, and the normal is used
// only when no material is found. For a unit normal, a 30 degree slope has y of about 0.87 and
// counts as ground, while a 60 degree one has 0.5 and counts as a wall.
SurfaceKind surfaceOf(const RaycastHit& hit) {
    const GameObject* struck = hit.gameObject;
    if (!struck) return SurfaceKind::Wall;
    if (struck->layer() == EnemyLayer) return SurfaceKind::Flesh;
    if (const auto* material = struck->getComponentInParent<SurfaceMaterial>()) return material->kind;
    return hit.normal.y > 0.7f ? SurfaceKind::Ground : SurfaceKind::Wall;
}

}  // namespace aegis::game
