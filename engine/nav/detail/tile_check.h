#pragma once
// Detour reads a tile's sections by the counts in its header and follows the indices inside them
// without checking either, so a tile that did not come straight from our own bake is examined here
// first: every count and offset against the size of the data, every index against its section.
#include <span>
#include <string>

namespace aegis {

// Empty when Detour can be given the tile; otherwise what is wrong with it.
std::string checkDetourTile(std::span<const unsigned char> tile);

}  // namespace aegis
