/*
 * Ties scene-data names to the footstep and ground types, and defines how a Surface is written
 * there. The FieldCodec specialization stands ahead of the function because the Surface fields
 * registered below must find it already declared.
 */
#include "game/sound/register_sound_components.h"

#include "engine/audio/audio_source.h"
#include "engine/data/named_enum_codec.h"
#include "engine/data/type_registry.h"
#include "game/sound/footsteps.h"
#include "game/sound/ground_surface.h"

namespace aegis {
// Surfaces are written by name in scene data.
template <>
struct FieldCodec<game::Surface> : NamedEnumCodec<game::Surface, game::surfaceNames> {};
}  // namespace aegis

namespace aegis::game {

void registerSoundComponents(TypeRegistry& registry) {
    // Names pair with values by position, so surfaceNames must keep the enum's order: "metal" is
    // index 1, as is Surface::Metal.
    registry.add<GroundSurface>("GroundSurface").field("surface", &GroundSurface::surface);
    // Just the settings are listed; walking state such as `tracking_` stays private to the
    // component.
    registry.add<Footsteps>("Footsteps")
        .field("source", &Footsteps::source)
        .field("concrete", &Footsteps::concrete)
        .field("metal", &Footsteps::metal)
        .field("dirt", &Footsteps::dirt)
        .field("wood", &Footsteps::wood)
        .field("defaultSurface", &Footsteps::defaultSurface)
        .field("walkInterval", &Footsteps::walkInterval)
        .field("runInterval", &Footsteps::runInterval)
        .field("runSpeed", &Footsteps::runSpeed)
        .field("minSpeed", &Footsteps::minSpeed)
        .field("volume", &Footsteps::volume)
        .field("groundDepth", &Footsteps::groundDepth);
}

}  // namespace aegis::game
