/*
 * Ages a sprite by game time and works out its size and colour from the share of its life that has
 * passed, so the age is the only running state.
 */
#include "engine/render/billboard_effect.h"

#include <cmath>

#include "engine/core/enabled_components.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace aegis {

void BillboardEffect::onEnable() { enlist(*this); }

void BillboardEffect::onDisable() { delist(*this); }

void BillboardEffect::update() {
    age_ += world().clock().deltaTime();
    if (destroyWhenDone && finished()) world().destroy(gameObject());
}

float BillboardEffect::lifeFraction() const {
    // Written as a negation so that a NaN lifetime ends here too, before the division.
    if (!(lifetime > 0.0f)) return 0.0f;
    return glm::clamp(age_ / lifetime, 0.0f, 1.0f);
}

bool BillboardEffect::finished() const { return lifetime > 0.0f && age_ >= lifetime; }

float BillboardEffect::currentSize() const {
    const float s = glm::mix(startSize, endSize, lifeFraction());
    // A size going from 1 to -1 reaches 0 at half its life and stays there.
    return std::isfinite(s) && s > 0.0f ? s : 0.0f;
}

glm::vec4 BillboardEffect::currentColor() const {
    return glm::clamp(glm::mix(startColor, endColor, lifeFraction()), glm::vec4(0.0f), glm::vec4(64.0f));
}

}  // namespace aegis
