/*
 * Resolves a ground object to a surface by climbing its parent chain.
 */
#include "game/sound/ground_surface.h"

#include "engine/core/game_object.h"

namespace aegis::game {

std::optional<Surface> surfaceUnderfoot(const GameObject* ground, Surface fallback) {
    if (!ground) return std::nullopt;
    // The nearest tag wins: a Metal grate inside a Dirt yard gives Metal.
    for (const GameObject* object = ground; object; object = object->parent())
        if (const GroundSurface* tag = object->getComponent<GroundSurface>()) return tag->surface;
    return fallback;
}

}  // namespace aegis::game
