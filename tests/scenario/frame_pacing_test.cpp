// How long the window's loop lets a frame take: the command line's cap first, else one refresh of the
// display while vsync is on, so a display whose swap does not wait still shows no more frames than it
// can, and nothing at all with vsync off and no cap.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "app/game_loop.h"

namespace aegis::app {
namespace {

using std::chrono::nanoseconds;

TEST(FramePacingTest, TheCapThenTheDisplaysRefreshWhileVsyncIsOn) {
    struct Case {
        std::optional<int> cap;
        bool vsync;
        int refreshHz;
        nanoseconds budget;
    };
    const Case cases[] = {
        {std::nullopt, false, 60, nanoseconds(0)},          // vsync off, no cap: as fast as it goes
        {std::nullopt, true, 144, nanoseconds(6'944'444)},  // the display's own rate
        {std::nullopt, true, 0, nanoseconds(16'666'666)},   // a display that does not say: 60
        {30, true, 144, nanoseconds(33'333'333)},           // the player's cap wins over the display
        {240, false, 60, nanoseconds(4'166'666)},           // a cap holds with vsync off too
        {0, false, 60, nanoseconds(0)},                     // no cap given as zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameBudget(c.cap, c.vsync, c.refreshHz), c.budget)
            << "cap " << c.cap.value_or(-1) << ", vsync " << c.vsync << ", " << c.refreshHz << " Hz";
}

}  // namespace
}  // namespace aegis::app
