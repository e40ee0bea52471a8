#include "game/props/light_flicker.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/light.h"

namespace aegis::game {

void Lightflicker::awake() {
    light_ = gameObject().getComponent<Light>();
    if (!light_) Log::line("Lightflicker ", gameObject().path(), ": no Light on the object; nothing flickers");
    seed_ = Random::global().range(0.0f, 6.0f);
}

void Lightflicker::update() {
    if (!light_) return;
    const float noise = math::perlinNoise(seed_, static_cast<float>(engine().clock().time()));
    light_->intensity = math::lerp(minFlickerIntensity, maxFlickerIntensity, noise);
}

}  // namespace aegis::game
