#pragma once
// Draws that can go to the GPU as one instanced call: the same mesh drawn the same way (texture,
// culling, shadows, shading), each copy with its own transform and colour. A crowd of figures
// repeats each of its pieces once per figure; drawn piece by piece, every call costs a software
// rasteriser as much as the triangles it draws.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/scene_snapshot.h"

namespace aegis {

// What items must share to be drawn together: the mesh, and whatever the program's per-draw
// state says (a texture, culling and shading switches packed in `flags`).
struct BatchKey {
    std::size_t mesh = 0;
    const void* texture = nullptr;
    std::uint32_t flags = 0;

    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const;
};

// A run of items in the reordered list, drawn in one call.
struct DrawBatch {
    std::size_t first = 0;
    std::size_t count = 0;
};

class DrawBatcher {
public:
    // Reorders `items` (keys[i] belongs to items[i]) so that items of equal keys, at most
    // `maxPerBatch` at a time, are next to each other, and returns those runs. A run stands where
    // its first member stood, so a list sorted near to far stays near to far run by run, and
    // members keep their order within it.
    const std::vector<DrawBatch>& group(std::vector<DrawItem>& items, const std::vector<BatchKey>& keys,
                                        std::size_t maxPerBatch);

private:
    // Kept between frames so a frame allocates nothing once the lists have grown.
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> open_;
    std::vector<std::size_t> batchOf_;
    std::vector<std::size_t> nextSlot_;
    std::vector<DrawBatch> batches_;
    std::vector<DrawItem> sorted_;
};

}  // namespace aegis
