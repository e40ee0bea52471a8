#include "game/props/light_flicker.h"

#include <cstdint>
#include <functional>
#include <string>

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
    // Each lamp draws its seed from a generator of its own, seeded by its place in the scene: lamps
    // differ from one another, and the game's shared stream (the enemies' aim) is left as it was.
    Random ownDraw(static_cast<std::uint32_t>(std::hash<std::string>{}(gameObject().path())));
    seed_ = ownDraw.range(0.0f, 6.0f);
}

void Lightflicker::update() {
    if (!light_) return;
    const float noise = math::perlinNoise(seed_, static_cast<float>(engine().clock().time()));
    light_->intensity = math::lerp(minFlickerIntensity, maxFlickerIntensity, noise);
}

}  // namespace aegis::game
