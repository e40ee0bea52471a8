#pragma once
// The shapes a MeshRenderer can draw, named as scene data writes them.
#include <array>
#include <string_view>

namespace aegis {

enum class MeshShape { Box, Ramp, Cylinder, Capsule, Sphere, Plane, Mesh };

// As scene data names the values, in order.
inline constexpr std::array<std::string_view, 7> meshShapeNames{"box",    "ramp",  "cylinder", "capsule",
                                                                "sphere", "plane", "mesh"};

}  // namespace aegis
