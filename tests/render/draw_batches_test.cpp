/*
 * Checks how draw items with equal keys are gathered into runs that can be drawn together.
 * DrawBatcher::group reorders the item list in place and returns batches that are ranges into it,
 * so items and batches have to be read together after the call. The tests mark each item with its
 * starting place and compare which places end up in which run.
 */
#include <gtest/gtest.h>

#include "engine/render/draw_batches.h"

namespace aegis::testing {
namespace {

// Items are told apart by their place in the list they came in, written into their transform.
std::vector<std::vector<int>> runsOf(const std::vector<BatchKey>& keys, std::size_t maxPerBatch) {
    std::vector<DrawItem> items(keys.size());
    // Column 3, row 0 of a glm matrix is the x translation, which travels with the item when it is
    // moved.
    for (std::size_t i = 0; i < items.size(); ++i) items[i].model[3][0] = static_cast<float>(i);
    DrawBatcher batcher;
    std::vector<std::vector<int>> runs;
    for (const DrawBatch& b : batcher.group(items, keys, maxPerBatch)) {
        runs.emplace_back();
        for (std::size_t k = b.first; k < b.first + b.count; ++k)
            runs.back().push_back(static_cast<int>(items[k].model[3][0]));
    }
    return runs;
}

TEST(DrawBatcher, GroupsCopiesWhereTheFirstStoodUpToTheLimit) {
    const BatchKey a{1}, b{2}, c{3};
    int texture = 0;
    // The key tells textures apart by pointer, so the address of a plain int is enough here.
    const BatchKey aTextured{1, &texture}, aUnshadowed{1, nullptr, 1};
    struct Case {
        const char* what;
        std::vector<BatchKey> keys;
        std::size_t limit;
        std::vector<std::vector<int>> runs;
    };
    // With a limit of 2, {a, a, a, b, a} fills a run with places 0 and 1. Place 2 opens another,
    // ahead of b because it came first, and place 4 joins it.
    for (const Case& c : {
             Case{"nothing to draw", {}, 16, {}},
             Case{"copies of a mesh join the first, in their order", {a, b, a, c, b, a}, 16, {{0, 2, 5}, {1, 4}, {3}}},
             Case{"a full run starts the next at the copy that did not fit", {a, a, a, b, a}, 2, {{0, 1}, {2, 4}, {3}}},
             Case{"one mesh drawn with another texture or switch stays apart",
                  {a, aTextured, a, aUnshadowed, aTextured},
                  16,
                  {{0, 2}, {1, 4}, {3}}},
             Case{"a limit of one draws every item alone, in order", {a, a, b}, 1, {{0}, {1}, {2}}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runsOf(c.keys, c.limit), c.runs);
    }
}

TEST(DrawBatcher, AReusedBatcherForgetsTheLastList) {
    DrawBatcher batcher;
    std::vector<DrawItem> first(3), second(2);
    batcher.group(first, {BatchKey{1}, BatchKey{2}, BatchKey{1}}, 16);
    // The first list left keys 1 and 2 behind. Any remains would show as an extra run, a first
    // other than 0 or a wrong count.
    const std::vector<DrawBatch>& runs = batcher.group(second, {BatchKey{1}, BatchKey{1}}, 16);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, 0u);
    EXPECT_EQ(runs[0].count, 2u);
    EXPECT_EQ(second.size(), 2u);
}

}  // namespace
}  // namespace aegis::testing
