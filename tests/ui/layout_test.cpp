// Anchored rectangles on canvases that scale with the screen.
#include "tests/ui/ui_test_support.h"

#include "engine/core/log.h"
#include "engine/ui/ui_layout.h"

namespace aegis::uitest {
namespace {

// Lays out elements on canvases and compares their pixel edges with numbers worked out by hand. A
// test sets the screen size, builds a canvas with elements in it, and reads the result from the
// RectTransform or from placementOf, which also answers for objects without a rectangle. Canvas
// units become pixels through the canvas's scale factor, and y grows upwards from the bottom-left
// corner. The last tests cover the choice of the UI root and refused sizes.
void expectRect(const UiRect& got, glm::vec2 min, glm::vec2 max, const std::string& label) {
    EXPECT_NEAR(got.min.x, min.x, 1e-3f) << label;
    EXPECT_NEAR(got.min.y, min.y, 1e-3f) << label;
    EXPECT_NEAR(got.max.x, max.x, 1e-3f) << label;
    EXPECT_NEAR(got.max.y, max.y, 1e-3f) << label;
}

using LayoutTest = UiTest;

TEST_F(LayoutTest, AnchoredRectanglesFollowTheScreenAndTheCanvasScaling) {
    struct Case {
        const char* label;
        glm::ivec2 screen;
        // 0 scales by the screen's width and 1 by its height, each against the reference
        // resolution.
        float matchWidthOrHeight;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 min, max;  // screen pixels
    };
    const glm::vec2 topRight{1.0f, 1.0f}, half{0.5f, 0.5f};
    // Worked for the first case: the anchor is the corner (1280, 720), the position moves the
    // pivot to (1220, 680), and half of 100 x 50 on each side gives 1170 to 1270 and 655 to 705.
    // By width on the wide screen, y is (480 - 40 - 25) * 1.5 = 622.5. For stretched anchors
    // sizeDelta is added to the span between them, so -20 leaves 10 units on each side, 20 pixels
    // at double scale.
    const Case cases[] = {
        {"pinned top-right, reference screen",
         {1280, 720},
         0.0f,
         topRight,
         topRight,
         half,
         {-60, -40},
         {100, 50},
         {1170, 655},
         {1270, 705}},
        {"pinned top-right, screen twice as large",
         {2560, 1440},
         0.0f,
         topRight,
         topRight,
         half,
         {-60, -40},
         {100, 50},
         {2340, 1310},
         {2540, 1410}},
        // Wider screen matching the width: 1.5 pixels a unit, the canvas 1280 x 480 units.
        {"pinned top-right, wide screen by width",
         {1920, 720},
         0.0f,
         topRight,
         topRight,
         half,
         {-60, -40},
         {100, 50},
         {1755, 622.5f},
         {1905, 697.5f}},
        // The same screen matching the height: unscaled, the canvas 1920 x 720 units.
        {"pinned top-right, wide screen by height",
         {1920, 720},
         1.0f,
         topRight,
         topRight,
         half,
         {-60, -40},
         {100, 50},
         {1810, 655},
         {1910, 705}},
        {"stretched with a 10-unit margin",
         {2560, 1440},
         0.0f,
         {0, 0},
         {1, 1},
         half,
         {0, 0},
         {-20, -20},
         {20, 20},
         {2540, 1420}},
        {"pivot at its corner", {1280, 720}, 0.0f, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20}, {40, 60}},
    };
    for (const Case& c : cases) {
        // Without this the canvases of earlier cases would stay in the world.
        engine.world().clear();
        ASSERT_TRUE(screen.setSize(c.screen.x, c.screen.y));
        GameObject& root = canvas();
        root.getComponent<Canvas>()->matchWidthOrHeight = c.matchWidthOrHeight;
        GameObject& o = element(root, "Box", {}, c.position, c.sizeDelta);
        auto& rt = *o.getComponent<RectTransform>();
        // The anchors and pivot are set after the element was made, so screenRect has to work from
        // the current fields.
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        const auto rect = rt.screenRect();
        ASSERT_TRUE(rect) << c.label;
        expectRect(*rect, c.min, c.max, c.label);
    }
}

TEST_F(LayoutTest, ChildrenAnchorInTheirParentAndObjectsWithoutRectanglesFillIt) {
    for (int factor : {1, 2}) {
        engine.world().clear();
        ASSERT_TRUE(screen.setSize(1280 * factor, 720 * factor));
        GameObject& panel = element(canvas(), "Panel", {0.5f, 0.5f}, {0, 0}, {200, 100});
        GameObject& leftHalf = element(panel, "Left", {}, {0, 0}, {0, 0});
        auto& rt = *leftHalf.getComponent<RectTransform>();
        // The panel covers 540 to 740 across. Anchors from 0 to 0.5 with no sizeDelta take exactly
        // its left half, 540 to 640.
        rt.anchorMin = {0, 0};
        rt.anchorMax = {0.5f, 1};
        // Has no RectTransform, so its placement is the rectangle of its parent.
        GameObject& plain = engine.world().createObject("Plain", &leftHalf);
        const float f = static_cast<float>(factor);
        expectRect(*rt.screenRect(), glm::vec2(540, 310) * f, glm::vec2(640, 410) * f, "left half");
        const auto fill = placementOf(plain, screen.size());
        ASSERT_TRUE(fill);
        expectRect(fill->screenBounds(), glm::vec2(540, 310) * f, glm::vec2(640, 410) * f, "no rectangle of its own");
    }
}

TEST_F(LayoutTest, RotationAndScaleTurnAndSizeTheRectangleAboutItsPivot) {
    GameObject& box = element(canvas(), "Box", {0.5f, 0.5f}, {0, 0}, {100, 50});
    // A quarter turn takes an offset (x, y) from the pivot to (-y, x): the bottom-left corner at
    // (-50, -25) goes to (25, -50), which is (665, 310) on screen.
    box.setLocalEulerAngles({0, 0, 90});
    const auto corners = box.getComponent<RectTransform>()->worldCorners();
    ASSERT_TRUE(corners);
    // Bottom-left, top-left, top-right, bottom-right, turned a quarter counter-clockwise about (640, 360).
    const glm::vec2 expected[] = {{665, 310}, {615, 310}, {615, 410}, {665, 410}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((*corners)[i].x, expected[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR((*corners)[i].y, expected[i].y, 1e-3f) << "corner " << i;
    }
    const auto turned = placementOf(box, screen.size());
    // This point lies in the turned box only, and the next one only in the unturned box, so a test
    // against the old bounds fails both.
    EXPECT_TRUE(turned->contains({640, 400}));
    EXPECT_FALSE(turned->contains({680, 360}));

    box.setLocalEulerAngles({0, 0, 0});
    box.setLocalScale({2, 1, 1});
    expectRect(*box.getComponent<RectTransform>()->screenRect(), {540, 335}, {740, 385}, "scaled twice as wide");
    // With no width the box is a line through this very point, which still must not count as
    // inside.
    box.setLocalScale({0, 1, 1});
    EXPECT_FALSE(placementOf(box, screen.size())->contains({640, 360})) << "scaled to nothing takes no point";
}

TEST_F(LayoutTest, NativeSizeComesFromTheImagesPicture) {
    GameObject& icon = element(canvas(), "Icon", {0.2f, 0.3f}, {5, 5}, {10, 10});
    auto& rt = *icon.getComponent<RectTransform>();
    // The anchors start apart, so the size depends on the parent until setNativeSize brings them
    // together.
    rt.anchorMax = {0.8f, 0.9f};
    EXPECT_FALSE(rt.setNativeSize()) << "no picture yet";
    EXPECT_EQ(rt.sizeDelta, glm::vec2(10, 10));

    icon.getComponent<Image>()->sprite = std::make_shared<Sprite>("icons/sound_on", glm::ivec2(64, 32));
    ASSERT_TRUE(rt.setNativeSize());
    EXPECT_EQ(rt.anchorMax, rt.anchorMin);
    EXPECT_EQ(rt.size(), glm::vec2(64, 32));
}

TEST_F(LayoutTest, TheUiRootIsTheFirstShownCanvasSizedInCanvasUnits) {
    EXPECT_EQ(findUiRoot(engine.world()), nullptr);
    GameObject& hidden = canvas("Hidden");
    hidden.setActive(false);
    // A root object without a canvas, which the search has to pass over, like the inactive canvas
    // before it.
    engine.world().createObject("World");
    GameObject& menu = canvas("Menu");
    ASSERT_EQ(findUiRoot(engine.world()), &menu);
    ASSERT_TRUE(screen.setSize(2560, 1440));
    EXPECT_EQ(menu.getComponent<Canvas>()->size(), glm::vec2(1280, 720));
}

TEST_F(LayoutTest, TheUiRootIsTheSceneCanvasRatherThanOneThatOutlivesScenes) {
    GameObject& overlay = canvas("Overlay");
    overlay.markSurvivesLoads();
    EXPECT_EQ(findUiRoot(engine.world()), &overlay);  // the only one there is
    GameObject& menu = canvas("Menu");
    // The scene's canvas wins although the overlay was created first.
    EXPECT_EQ(findUiRoot(engine.world()), &menu);
}

TEST_F(LayoutTest, ABadReferenceResolutionIsReportedAndLaysOutUnscaled) {
    GameObject& o = engine.world().createObject("Broken");
    // Kept inactive while the bad value is set, so that activation is what meets it and reports
    // it.
    o.setActive(false);
    auto& c = o.addComponent<Canvas>();
    c.referenceResolution = {0, 720};
    o.setActive(true);
    EXPECT_TRUE(Log::contains("Canvas /Broken: referenceResolution must be a positive size"));
    EXPECT_EQ(c.scaleFactor({2560, 1440}), 1.0f);
    // A refused size leaves the former one in place.
    EXPECT_FALSE(screen.setSize(0, 720));
    EXPECT_EQ(screen.size(), glm::vec2(1280, 720));
}

}  // namespace
}  // namespace aegis::uitest
