#include "engine/render/draw_batches.h"

#include <algorithm>
#include <functional>

namespace aegis {

std::size_t BatchKeyHash::operator()(const BatchKey& k) const {
    std::size_t h = std::hash<std::size_t>{}(k.mesh);
    h ^= std::hash<const void*>{}(k.texture) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<std::uint32_t>{}(k.flags) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

const std::vector<DrawBatch>& DrawBatcher::group(std::vector<DrawItem>& items, const std::vector<BatchKey>& keys,
                                                 std::size_t maxPerBatch) {
    batches_.clear();
    open_.clear();
    batchOf_.resize(items.size());
    maxPerBatch = std::max<std::size_t>(maxPerBatch, 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto [open, made] = open_.try_emplace(keys[i], batches_.size());
        if (made) batches_.push_back({0, 0});
        std::size_t batch = open->second;
        if (batches_[batch].count == maxPerBatch) {
            // This key's run is full: the item starts the next one, here in the order.
            batch = open->second = batches_.size();
            batches_.push_back({0, 0});
        }
        batchOf_[i] = batch;
        ++batches_[batch].count;
    }
    // Each run's place, then every item into the next free slot of its run.
    nextSlot_.resize(batches_.size());
    std::size_t next = 0;
    for (std::size_t b = 0; b < batches_.size(); ++b) {
        batches_[b].first = nextSlot_[b] = next;
        next += batches_[b].count;
    }
    sorted_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) sorted_[nextSlot_[batchOf_[i]]++] = items[i];
    items.swap(sorted_);
    return batches_;
}

}  // namespace aegis
