#pragma once
// Where a walk of the world meets an object: its index among its parent's children (or among the
// roots) for itself and each object above it, from the root down. Objects sorted on it come in the
// order a walk of the world finds them.
#include <cstddef>
#include <vector>

namespace aegis {

class GameObject;
class World;

std::vector<std::size_t> placeInHierarchy(const World& world, const GameObject& object);

}  // namespace aegis
