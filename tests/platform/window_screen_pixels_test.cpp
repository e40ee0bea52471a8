// Mouse positions from window units to the engine's screen pixels, on plain and high-DPI displays.
#include <gtest/gtest.h>

#include "engine/platform/window/window.h"

namespace aegis {
namespace {

TEST(WindowScreenPixels, TheTopLeftCornerIsTheTopOfTheScreen) {
    const glm::ivec2 size{1280, 720};
    EXPECT_EQ(windowPointToScreenPixels({0, 0}, size, size), glm::vec2(0, 720));
    EXPECT_EQ(windowPointToScreenPixels({0, 720}, size, size), glm::vec2(0, 0));
    EXPECT_EQ(windowPointToScreenPixels({100, 20}, size, size), glm::vec2(100, 700));
}

TEST(WindowScreenPixels, HighDensityDisplaysScaleToDrawablePixels) {
    // A window of 800x600 units drawn in 1600x1200 pixels.
    EXPECT_EQ(windowPointToScreenPixels({400, 150}, {800, 600}, {1600, 1200}), glm::vec2(800, 900));
    // Scaled differently across and down (a stretched mode) each axis keeps its own factor.
    EXPECT_EQ(windowPointToScreenPixels({100, 100}, {200, 400}, {400, 400}), glm::vec2(200, 300));
}

TEST(WindowScreenPixels, AMinimisedWindowGivesNoNonsense) {
    const glm::vec2 p = windowPointToScreenPixels({5, 5}, {0, 0}, {0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace aegis
