/*
 * Resets the engine's clock once, on waking, and leaves it alone afterwards.
 */
#include "game/props/time_scale_setter.h"

#include "engine/core/engine.h"

namespace aegis::game {

void TimeScaleSetter::awake() { engine().clock().setTimeScale(1.0f); }

}  // namespace aegis::game
