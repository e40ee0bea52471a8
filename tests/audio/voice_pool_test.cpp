// Which voice a new sound takes when the device has no more.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/voice_pool.h"

namespace aegis {
namespace {

// Feeds a table of voice states to the chooser and compares the index it returns. An idle slot
// wins first, then the busy one-shot with the lowest number, and a loop is taken only when all
// slots hold busy loops.
TEST(VoicePool, ANewSoundTakesAnIdleVoiceElseTheOldestOneShotElseTheOldestLoop) {
    constexpr bool idle = true, busy = false, loops = true, once = false;
    const struct {
        const char* what;
        std::vector<VoiceSlotState> slots;
        // An index into slots. In the gunfire case the loop numbered 1 is passed over, and 5 beats
        // 8 among the one-shots, which gives index 2.
        std::size_t taken;
    } cases[] = {
        {"the first idle one", {{7, busy, once}, {0, idle, once}, {5, idle, loops}}, 1},
        {"an idle one before any busy", {{1, busy, once}, {2, busy, once}, {9, idle, once}}, 2},
        {"the oldest one-shot", {{4, busy, once}, {2, busy, loops}, {3, busy, once}, {6, busy, once}}, 2},
        {"music outlives older gunfire", {{1, busy, loops}, {8, busy, once}, {5, busy, once}}, 2},
        {"the oldest when all loop", {{6, busy, loops}, {3, busy, loops}, {9, busy, loops}}, 1},
        {"one voice", {{12, busy, loops}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(slotForNewSound(c.slots), c.taken);
    }
}

}  // namespace
}  // namespace aegis
