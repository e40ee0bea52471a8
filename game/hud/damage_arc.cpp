#include "game/hud/damage_arc.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "game/hud/damage_direction.h"
#include "game/hud/player_lookup.h"
#include "game/player/player_health.h"

namespace aegis::game {

void DamageArc::awake() {
    if (!arc) arc = gameObject().getComponent<Image>();
}

void DamageArc::update() {
    if (!health) health = playerComponent<PlayerHealth>(world());
    const float dt = engine().clock().unscaledDeltaTime();
    if (const PlayerHealth* h = health.get()) {
        if (lastHealth_ >= 0.0f && h->Health < lastHealth_) {
            // The shooter's place at the time of the shot: the arc keeps pointing there after it moves or dies.
            if (const GameObject* shooter = h->lastAttacker()) {
                source_ = shooter->position();
                hasSource_ = true;
                left_ = fadeSeconds;
            }
        }
        lastHealth_ = h->Health;
        if (hasSource_) {
            const GameObject& body = h->gameObject();
            if (auto b = bearingToward(body.position(), body.forward(), source_)) bearing_ = *b;
        }
    }
    left_ = std::max(0.0f, left_ - dt);
    opacity_ = fadeSeconds > 0.0f ? alpha * left_ / fadeSeconds : 0.0f;
    Image* image = arc.get();
    if (!image) return;
    image->color.a = opacity_;
    const float share = std::clamp(arcDegrees, 1.0f, 360.0f) / 360.0f;
    image->setFillAmount(share);
    // The fill runs clockwise from the top; turning the ring counter-clockwise by the bearing less
    // half the arc centres the arc on the bearing.
    gameObject().setLocalRotation(math::fromEulerDegrees({0.0f, 0.0f, arcDegrees * 0.5f - bearing_}));
}

}  // namespace aegis::game
