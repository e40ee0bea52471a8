#pragma once
// What a floor is made of, for the sound of steps on it. Put a GroundSurface on a collider's object
// (or on a parent of several: a whole yard of sand); ground without one sounds as the walker's
// default.
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/component.h"

namespace aegis::game {

enum class Surface { Concrete, Metal, Dirt, Wood };
// As scene data names the surfaces, in order.
inline constexpr std::array<std::string_view, 4> surfaceNames{"concrete", "metal", "dirt", "wood"};

class GroundSurface : public Component {
public:
    Surface surface = Surface::Concrete;
};

// The surface of the ground under a walker: the GroundSurface of `ground` or of its nearest parent
// that has one, else `fallback`. No ground at all (in the air) is no surface.
std::optional<Surface> surfaceUnderfoot(const GameObject* ground, Surface fallback);

}  // namespace aegis::game
