#pragma once
// Which layers collide with which: every pair does until told to ignore each other.
#include <array>

#include "engine/physics/layers.h"

namespace aegis::physics_detail {

class LayerMatrix {
public:
    LayerMatrix() { masks_.fill(AllLayers); }

    bool collide(int a, int b) const { return valid(a) && valid(b) && maskContains(masks_[a], b); }
    // False (nothing changed) for a layer out of range.
    bool set(int a, int b, bool collide) {
        if (!valid(a) || !valid(b)) return false;
        if (collide) {
            masks_[a] |= layerBit(b);
            masks_[b] |= layerBit(a);
        } else {
            masks_[a] &= ~layerBit(b);
            masks_[b] &= ~layerBit(a);
        }
        return true;
    }
    // The layers that `layer` collides with.
    int mask(int layer) const { return valid(layer) ? masks_[layer] : 0; }

private:
    static bool valid(int layer) { return layer >= 0 && layer < LayerCount; }
    std::array<int, LayerCount> masks_{};
};

}  // namespace aegis::physics_detail
