#pragma once
// What a bullet meets when it strikes an object: the kind of puff the hit throws up. An object
// without one counts as ground when the hit faces up and as wall otherwise; enemies bleed.
#include <array>
#include <string_view>

#include "engine/core/component.h"

namespace aegis::game {

enum class SurfaceKind { Wall, Metal, Ground, Flesh };
// As scene data names the kinds, in order.
inline constexpr std::array<std::string_view, 4> surfaceKindNames{"wall", "metal", "ground", "flesh"};

class SurfaceMaterial : public Component {
public:
    SurfaceKind kind = SurfaceKind::Wall;
};

}  // namespace aegis::game
