#pragma once
// Short-lived camera-facing sprites: muzzle flashes, bullet tracers, impact puffs, explosions, smoke,
// fire and water splashes. Each lives `lifetime` seconds of game time, growing or shrinking from
// `startSize` to `endSize` and fading from `startColor` to `endColor`, then (with `destroyWhenDone`)
// takes its object with it. A lifetime of 0 or less lives until removed (a burning barrel's fire).
// A tracer is a streak from the object's position to `tracerEnd` (world space), `tracerWidth` wide.
#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis {

enum class BillboardKind { MuzzleFlash, Tracer, Impact, Explosion, Smoke, Fire, Water };
enum class BillboardBlend { Additive, Alpha };

// As scene data names the values, in order.
inline constexpr std::array<std::string_view, 7> billboardKindNames{"muzzleFlash", "tracer", "impact", "explosion",
                                                                    "smoke",       "fire",   "water"};
inline constexpr std::array<std::string_view, 2> billboardBlendNames{"additive", "alpha"};

class BillboardEffect : public Component {
public:
    BillboardKind kind = BillboardKind::MuzzleFlash;
    BillboardBlend blend = BillboardBlend::Additive;
    float lifetime = 0.08f;
    float startSize = 0.35f;
    float endSize = 0.2f;
    glm::vec4 startColor{1.0f, 0.85f, 0.5f, 1.0f};
    glm::vec4 endColor{1.0f, 0.4f, 0.1f, 0.0f};
    glm::vec3 tracerEnd{0.0f};
    float tracerWidth = 0.03f;
    float spin = 0.0f;  // degrees per second the sprite turns about the view axis (smoke, fire)
    bool destroyWhenDone = true;

    void update() override;
    // It joins the engine's list of enabled ones, which the renderer draws from.
    void onEnable() override;
    void onDisable() override;
    // Starts the effect over (a pooled muzzle flash firing again).
    void restart() { age_ = 0.0f; }
    float age() const { return age_; }
    void setAge(float seconds) { age_ = seconds; }
    // 0 at birth, 1 at the end of life; 0 for effects that live until removed.
    float lifeFraction() const;
    bool finished() const;
    float currentSize() const;
    glm::vec4 currentColor() const;
    float currentRotationDegrees() const { return spin * age_; }

private:
    float age_ = 0.0f;
};

}  // namespace aegis
