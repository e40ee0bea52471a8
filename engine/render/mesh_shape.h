#pragma once
// The shapes a MeshRenderer can draw, named as scene data writes them.
#include <array>
#include <string_view>

#include "engine/ui/named_enum_codec.h"

namespace aegis {

enum class MeshShape { Box, Ramp, Cylinder, Capsule, Sphere, Plane, Mesh };

template <>
struct EnumNames<MeshShape> {
    static constexpr std::array<std::string_view, 7> names{"box", "ramp", "cylinder", "capsule", "sphere", "plane", "mesh"};
};
template <>
struct FieldCodec<MeshShape> : NamedEnumCodec<MeshShape> {};

}  // namespace aegis
