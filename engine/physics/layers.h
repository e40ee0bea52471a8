#pragma once
// Physics layers: every object sits on one layer 0..31 (GameObject::layer); queries take a mask of
// the layers they look at, one bit per layer.
namespace aegis {

constexpr int LayerCount = 32;
constexpr int AllLayers = ~0;

// The mask bit of a layer; 0 for a layer out of range.
constexpr int layerBit(int layer) {
    return layer >= 0 && layer < LayerCount ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
}

constexpr bool maskContains(int mask, int layer) { return (mask & layerBit(layer)) != 0; }

}  // namespace aegis
