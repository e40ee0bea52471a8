#pragma once
// What a floor is made of, for the sound of steps on it. Put a GroundSurface on a collider's object
// (or on a parent of several: a whole yard of sand); ground without one sounds as the walker's
// default.
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/named_enum_codec.h"

namespace aegis::game {

enum class Surface { Concrete, Metal, Dirt, Wood };

class GroundSurface : public Component {
public:
    Surface surface = Surface::Concrete;
};

// The surface of the ground under a walker: the GroundSurface of `ground` or of its nearest parent
// that has one, else `fallback`. No ground at all (in the air) is no surface.
std::optional<Surface> surfaceUnderfoot(const GameObject* ground, Surface fallback);

}  // namespace aegis::game

namespace aegis {

template <>
struct EnumNames<game::Surface> {
    static constexpr std::array<std::string_view, 4> names{"concrete", "metal", "dirt", "wood"};
};
template <>
struct FieldCodec<game::Surface> : NamedEnumCodec<game::Surface> {};

}  // namespace aegis
