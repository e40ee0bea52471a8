#pragma once
// What a bullet meets when it strikes an object: the kind of puff the hit throws up. An object
// without one counts as ground when the hit faces up and as wall otherwise; enemies bleed.
#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/named_enum_codec.h"

namespace aegis::game {
enum class SurfaceKind { Wall, Metal, Ground, Flesh };
}  // namespace aegis::game

namespace aegis {
template <>
struct EnumNames<game::SurfaceKind> {
    static constexpr std::array<std::string_view, 4> names{"wall", "metal", "ground", "flesh"};
};
template <>
struct FieldCodec<game::SurfaceKind> : NamedEnumCodec<game::SurfaceKind> {};
}  // namespace aegis

namespace aegis::game {

class SurfaceMaterial : public Component {
public:
    SurfaceKind kind = SurfaceKind::Wall;
};

}  // namespace aegis::game
