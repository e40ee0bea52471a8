// The quads the user interface is drawn from: where images and fills land, how opacity multiplies
// down the tree, what is skipped, and how quads fall into batches.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/ui/font_atlas.h"
#include "engine/render/ui/ui_quad_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/ui/ui_test_support.h"

namespace aegis::uitest {
namespace {

// Turns small scenes into the vertices and batches that draw them, and compares those with numbers
// worked out by hand or taken from the laid-out rectangles. A test places elements on a canvas and
// calls build(), which refills the fixture's one mesh from the world; quadCount() and
// quadCorners() then read it back, six vertices to a quad. A scene change shows only after another
// build(), and that build replaces what the mesh held, so values to be compared across builds are
// copied out first. The font atlas is loaded on first use and shared by the tests.
const FontAtlas& shippedFonts() {
    static const FontAtlas atlas = [] {
        std::string error;
        const std::string names[] = {"DejaVuSans", "DejaVuSans-Bold"};
        // A throw inside the initialiser leaves the static unset, so the next call tries the load
        // again.
        auto built = FontAtlas::load(std::filesystem::path(AEGIS_SOURCE_DIR) / "content/fonts", names, error);
        if (!built) throw std::runtime_error(error);
        return std::move(*built);
    }();
    return atlas;
}

class UiQuadTest : public UiTest {
public:
    const UiMesh& build() {
        // Tests build several times into this same mesh and count from zero each time, so a build
        // must replace the earlier quads and not add to them.
        buildUiMesh(engine.world(), screen.size(), shippedFonts(), mesh);
        return mesh;
    }
    // The screen positions of the quad's corners, in the order the layout gives them.
    std::array<glm::vec2, 4> quadCorners(std::size_t quad) const {
        const auto& v = mesh.vertices();
        // A quad is two triangles, so six vertices for four corners: offsets 0, 1, 2 and 5 are
        // bottom left, top left, top right and bottom right of an upright element, and 3 and 4
        // repeat corners already taken. Quad 2 starts at vertex 12. Nothing checks the range here,
        // so callers assert quadCount() first.
        const std::size_t at = quad * 6;
        return {v[at].position, v[at + 1].position, v[at + 2].position, v[at + 5].position};
    }
    std::size_t quadCount() const { return mesh.vertices().size() / 6; }

    UiMesh mesh;
};

void expectCorners(const std::array<glm::vec2, 4>& got, const std::array<glm::vec2, 4>& expected) {
    // Corners are compared by position in the array, so the right rectangle with its corners in
    // another order fails too.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-3f) << "corner " << i;
    }
}

TEST_F(UiQuadTest, ImagesCoverTheirLaidOutCornersInTheirColour) {
    GameObject& root = canvas();
    GameObject& panel = element(root, "Panel", {0.5f, 0.5f}, {100, -50}, {200, 80});
    panel.getComponent<Image>()->color = {1.0f, 0.0f, 0.0f, 1.0f};
    GameObject& dial = element(root, "Dial", {0.0f, 0.0f}, {120, 120}, {100, 40});
    // Turned and unevenly scaled, so a builder that took only the position and size of the element
    // would miss these corners.
    dial.setLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    dial.setLocalScale({1.5f, 0.5f, 1.0f});

    build();
    ASSERT_EQ(quadCount(), 2u);
    expectCorners(quadCorners(0), *panel.getComponent<RectTransform>()->worldCorners());
    expectCorners(quadCorners(1), *dial.getComponent<RectTransform>()->worldCorners());
    // Only the first six vertices belong to the panel; the dial's follow.
    for (const UiVertex& v : std::span(mesh.vertices()).first(6)) {
        EXPECT_EQ(v.color, glm::vec4(1, 0, 0, 1));
        // A solid image samples the atlas's white block.
        EXPECT_EQ(v.uv, shippedFonts().whiteUv().min);
    }
}

TEST_F(UiQuadTest, FilledImagesShowTheLeftPartOfTheirRectangleAndPicture) {
    GameObject& root = canvas();
    GameObject& bar = element(root, "LoadingBar", {0.0f, 0.0f}, {300, 100}, {400, 20});
    auto& image = *bar.getComponent<Image>();
    image.sprite = std::make_shared<Sprite>("bar_fill", glm::ivec2(64, 8));
    image.type = ImageType::Filled;
    // The corners are copied as laid out, before any fill, to serve as the measure for the cut
    // quads below.
    const auto full = *bar.getComponent<RectTransform>()->worldCorners();

    image.setFillAmount(0.25f);
    build();
    ASSERT_EQ(quadCount(), 1u);
    const auto c = quadCorners(0);
    EXPECT_NEAR(c[0].x, full[0].x, 1e-3f);
    // The expected edge comes from the laid-out corners, so it holds at any canvas scale: a
    // quarter of the 400 wide bar is 100 units from its left edge.
    EXPECT_NEAR(c[2].x, full[0].x + 0.25f * (full[2].x - full[0].x), 1e-3f);
    EXPECT_NEAR(c[2].y, full[2].y, 1e-3f);
    // The picture is cut where the rectangle is, not squeezed into it.
    EXPECT_NEAR(mesh.vertices()[2].uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(mesh.vertices()[0].uv.x, 0.0f, 1e-6f);

    image.setFillAmount(0.0f);
    EXPECT_TRUE(build().empty()) << "an empty fill draws nothing";

    // The fill amount is still zero here; a Simple image ignores it and covers the whole rectangle
    // again.
    image.type = ImageType::Simple;
    build();
    ASSERT_EQ(quadCount(), 1u);
    expectCorners(quadCorners(0), full);
}

TEST_F(UiQuadTest, AVerticallyFilledImageGrowsFromTheBottom) {
    GameObject& root = canvas();
    GameObject& gauge = element(root, "Gauge", {0.0f, 0.0f}, {100, 100}, {20, 200});
    auto& image = *gauge.getComponent<Image>();
    // No sprite is set, so this also shows that a plain coloured image can be filled.
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Vertical;
    image.setFillAmount(0.5f);
    const auto full = *gauge.getComponent<RectTransform>()->worldCorners();

    build();
    ASSERT_EQ(quadCount(), 1u);
    const auto c = quadCorners(0);
    // Bottom and top are found by comparing, so the check does not depend on which corner the
    // layout gives first.
    const float bottom = std::min(full[0].y, full[2].y), top = std::max(full[0].y, full[2].y);
    float lowest = c[0].y, highest = c[0].y;
    for (const glm::vec2& corner : c) {
        lowest = std::min(lowest, corner.y);
        highest = std::max(highest, corner.y);
        // A corner must lie on the left or the right edge. One within the tolerance of the left is
        // compared with the left, and any other has to match the right, so a quad narrowed by the
        // fill fails.
        EXPECT_NEAR(std::abs(corner.x - full[0].x) < 1e-3f ? full[0].x : full[2].x, corner.x, 1e-3f) << "full width";
    }
    EXPECT_NEAR(lowest, bottom, 1e-3f);
    // Half of the 200 high gauge: the top edge stands 100 units above the bottom.
    EXPECT_NEAR(highest, bottom + 0.5f * (top - bottom), 1e-3f);
}

TEST_F(UiQuadTest, OpacityIsTheColourTimesEveryGroupAbove) {
    GameObject& root = canvas();
    GameObject& popup = element(root, "Popup", {0.5f, 0.5f}, {0, 0}, {400, 300});
    popup.addComponent<CanvasGroup>().setAlpha(0.5f);
    GameObject& body = element(popup, "Body", {0.5f, 0.5f}, {0, 0}, {300, 200});
    body.addComponent<CanvasGroup>().setAlpha(0.5f);
    GameObject& icon = element(body, "Icon", {0.5f, 0.5f}, {0, 0}, {50, 50});
    icon.getComponent<Image>()->color = {0.2f, 0.4f, 0.6f, 0.8f};
    auto& disabledGroup = icon.addComponent<CanvasGroup>();
    // Zero is chosen so that a mistake shows: if this group counted, the icon would vanish and the
    // quad count below would be two.
    disabledGroup.setAlpha(0.0f);
    disabledGroup.setEnabled(false);  // a group that is switched off multiplies nothing

    build();
    ASSERT_EQ(quadCount(), 3u);
    EXPECT_NEAR(mesh.vertices()[0].color.a, 0.5f, 1e-6f);
    // Popup and body multiply: 0.5 * 0.5 = 0.25. The parent's quad comes before the child's, so
    // the body starts at vertex 6 and the icon at 12.
    EXPECT_NEAR(mesh.vertices()[6].color.a, 0.25f, 1e-6f);
    const glm::vec4 iconColor = mesh.vertices()[12].color;
    // The icon's own 0.8 under 0.25 gives 0.2. Premultiplied, its red would be 0.2 * 0.2 = 0.04.
    EXPECT_NEAR(iconColor.a, 0.2f, 1e-6f);
    EXPECT_NEAR(iconColor.r, 0.2f, 1e-6f) << "colour stays straight, not premultiplied";
}

// Paints each vertex by its height: red at the bottom of the screen, green above 360 pixels, and
// counts the vertices it was shown.
class HeightPaint : public MeshEffect {
public:
    void modifyMesh(std::span<UiEffectVertex> vertices) const override {
        // The count adds up over builds, so it equals one graphic's vertices only after a single
        // build.
        seen += vertices.size();
        for (UiEffectVertex& vertex : vertices)
            vertex.color =
                vertex.position.y > 360.0f ? glm::vec4(0, 1, 0, vertex.color.a) : glm::vec4(1, 0, 0, vertex.color.a);
    }
    // Mutable because modifyMesh is const, yet the test needs to know what it was given.
    mutable std::size_t seen = 0;
};

TEST_F(UiQuadTest, MeshEffectsRecolourTheirGraphicsVerticesUnderTheGroupsOpacity) {
    GameObject& root = canvas();
    GameObject& panel = element(root, "Panel", {0.5f, 0.5f}, {0, 0}, {200, 200});
    panel.addComponent<CanvasGroup>().setAlpha(0.5f);
    panel.getComponent<Image>()->color = {0.2f, 0.2f, 0.2f, 0.8f};
    HeightPaint& paint = panel.addComponent<HeightPaint>();
    GameObject& plain = element(root, "Plain", {0.5f, 0.5f}, {0, 0}, {10, 10});
    plain.getComponent<Image>()->color = {0, 0, 1, 1};

    build();
    ASSERT_EQ(quadCount(), 2u);
    // The panel is one quad, six vertices; had the plain image been passed as well, this would be
    // 12.
    EXPECT_EQ(paint.seen, 6u) << "the effect sees its own graphic's vertices only";
    for (std::size_t i = 0; i < 6; ++i) {
        const UiVertex& vertex = mesh.vertices()[i];
        // The expected colour follows from where each vertex landed, so the check needs no
        // knowledge of the panel's place on the screen.
        EXPECT_EQ(glm::vec3(vertex.color), vertex.position.y > 360.0f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
        EXPECT_NEAR(vertex.color.a, 0.4f, 1e-6f) << "the graphic's 0.8 under the group's 0.5";
    }
    EXPECT_EQ(mesh.vertices()[6].color, glm::vec4(0, 0, 1, 1)) << "other objects keep their colour";

    paint.setEnabled(false);
    build();
    // With the effect off, the image's own 0.2 grey comes back, so the paint was never written
    // into the component.
    EXPECT_EQ(glm::vec3(mesh.vertices()[0].color), glm::vec3(0.2f)) << "a disabled effect changes nothing";
}

TEST_F(UiQuadTest, WhatWouldNotShowBuildsNothing) {
    GameObject& root = canvas();
    GameObject& hidden = element(root, "Hidden", {0.5f, 0.5f}, {0, 0}, {10, 10});
    // This child is active itself and only its parent is not.
    element(hidden, "UnderHidden", {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden.setActive(false);
    element(root, "Disabled", {0.5f, 0.5f}, {0, 0}, {10, 10}).getComponent<Image>()->setEnabled(false);
    element(root, "Clear", {0.5f, 0.5f}, {0, 0}, {10, 10}).getComponent<Image>()->color.a = 0.0f;
    GameObject& faded = element(root, "Faded", {0.5f, 0.5f}, {0, 0}, {10, 10});
    faded.addComponent<CanvasGroup>().setAlpha(0.0f);
    // Opaque on its own, this child is cleared by the group above it.
    element(faded, "UnderFaded", {0.5f, 0.5f}, {0, 0}, {10, 10});
    GameObject& blank = element(root, "BlankLabel", {0.5f, 0.5f}, {0, 0}, {10, 10}, false);
    blank.addComponent<Text>();
    GameObject& disabledCanvas = canvas("Off");
    disabledCanvas.getComponent<Canvas>()->setEnabled(false);
    element(disabledCanvas, "OnDisabledCanvas", {0.5f, 0.5f}, {0, 0}, {10, 10});

    // All the cases share one build, so a single one that leaked a quad would fail this.
    EXPECT_TRUE(build().empty());

    // The counterpart to the empty mesh: the same canvas does draw once something visible is on
    // it.
    GameObject& shown = element(root, "Shown", {0.5f, 0.5f}, {0, 0}, {10, 10});
    shown.getComponent<Image>()->color = {0, 1, 0, 1};
    build();
    ASSERT_EQ(quadCount(), 1u);
    EXPECT_EQ(mesh.vertices()[0].color, glm::vec4(0, 1, 0, 1));
}

TEST_F(UiQuadTest, ChildrenAndLaterSiblingsAndHigherCanvasesComeLater) {
    // Made first but sorted at 5, so it can only come last if the sorting order, and not the order
    // of creation, decides.
    GameObject& top = canvas("Top", 5);
    element(top, "OverEverything", {0.5f, 0.5f}, {0, 0}, {10, 10}).getComponent<Image>()->color = {0, 0, 0.5f, 1};
    GameObject& root = canvas("Bottom", 0);
    GameObject& parent = element(root, "Parent", {0.5f, 0.5f}, {0, 0}, {10, 10});
    parent.getComponent<Image>()->color = {0.1f, 0, 0, 1};
    element(parent, "Child", {0.5f, 0.5f}, {0, 0}, {10, 10}).getComponent<Image>()->color = {0.2f, 0, 0, 1};
    element(root, "LaterSibling", {0.5f, 0.5f}, {0, 0}, {10, 10}).getComponent<Image>()->color = {0.3f, 0, 0, 1};

    build();
    ASSERT_EQ(quadCount(), 4u);
    // Each image carries a colour of its own, which names the quad: parent 0.1, child 0.2, later
    // sibling 0.3, then the blue of the higher canvas. Later quads are painted over earlier ones.
    EXPECT_EQ(mesh.vertices()[0].color.r, 0.1f);
    EXPECT_EQ(mesh.vertices()[6].color.r, 0.2f);
    EXPECT_EQ(mesh.vertices()[12].color.r, 0.3f);
    EXPECT_EQ(mesh.vertices()[18].color.b, 0.5f);
}

TEST_F(UiQuadTest, OnlySpritePicturesBreakTheBatch) {
    GameObject& root = canvas();
    element(root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {400, 300});
    GameObject& title = element(root, "Title", {0.5f, 0.5f}, {0, 100}, {300, 40}, false);
    auto& label = title.addComponent<Text>();
    label.text = "AEGIS";
    label.fontSize = 32;
    const auto icon = std::make_shared<Sprite>("icon", glm::ivec2(32, 32));
    element(root, "IconA", {0.5f, 0.5f}, {-50, 0}, {32, 32}).getComponent<Image>()->sprite = icon;
    element(root, "IconB", {0.5f, 0.5f}, {50, 0}, {32, 32}).getComponent<Image>()->sprite = icon;
    // A solid image after the icons needs the atlas again. It gets a third batch, because joining
    // the first would draw it beneath the icons.
    element(root, "Frame", {0.5f, 0.5f}, {0, 0}, {100, 100});

    const auto& batches = build().batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].sprite, nullptr);
    // One backdrop and five letters are six quads of six vertices, 36 in all; the two icons add
    // 12, so the last batch starts at vertex 48.
    EXPECT_EQ(batches[0].vertexCount, 6u * 6u) << "the backdrop and the five letters share the atlas";
    EXPECT_EQ(batches[1].sprite, icon);
    EXPECT_EQ(batches[1].vertexCount, 12u);
    EXPECT_EQ(batches[2].sprite, nullptr);
    EXPECT_EQ(batches[2].firstVertex, batches[1].firstVertex + batches[1].vertexCount);
}

TEST_F(UiQuadTest, UprightLabelsSitOnWholePixelsAndTurnedOnesFollowTheirElement) {
    GameObject& root = canvas();
    // The fractions are deliberate: without snapping, the glyphs would start between pixels.
    GameObject& upright = element(root, "Counter", {0.0f, 0.0f}, {200.3f, 100.6f}, {300, 40}, false);
    auto& counter = upright.addComponent<Text>();
    counter.text = "Ammo 30";
    counter.fontSize = 24;
    counter.alignment = TextAlignment::MiddleCenter;

    build();
    // Seven characters, of which the space makes no quad.
    ASSERT_EQ(quadCount(), 6u);
    for (std::size_t q = 0; q < quadCount(); ++q)
        for (const glm::vec2 corner : quadCorners(q)) {
            EXPECT_NEAR(corner.x, std::round(corner.x), 1e-3f) << "quad " << q;
            EXPECT_NEAR(corner.y, std::round(corner.y), 1e-3f) << "quad " << q;
        }

    // Turned half a right angle, every glyph keeps the element's turn: its bottom edge at 45 degrees.
    upright.setLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    build();
    ASSERT_EQ(quadCount(), 6u);
    for (std::size_t q = 0; q < quadCount(); ++q) {
        const auto c = quadCorners(q);
        // From bottom left to bottom right. At 45 degrees both parts are equal, and the positive
        // sign rules out a glyph turned the opposite way.
        const glm::vec2 bottom = c[3] - c[0];
        EXPECT_NEAR(bottom.x, bottom.y, 1e-3f) << "quad " << q;
        EXPECT_GT(bottom.x, 0.0f) << "quad " << q;
    }
}

TEST_F(UiQuadTest, LabelsWrapToTheirElementsWidthUnlessTold) {
    GameObject& root = canvas();
    GameObject& box = element(root, "Briefing", {0.0f, 0.0f}, {200, 300}, {90, 200}, false);
    auto& briefing = box.addComponent<Text>();
    briefing.text = "Hold the line";
    briefing.fontSize = 20;
    const auto lineBottoms = [&] {
        // The heights are copied into a vector, so the wrapped ones survive the next build.
        std::vector<float> bottoms;
        for (std::size_t q = 0; q < quadCount(); ++q) bottoms.push_back(quadCorners(q)[0].y);
        return bottoms;
    };

    build();
    ASSERT_EQ(quadCount(), 11u) << "spaces draw nothing";
    const auto wrapped = lineBottoms();
    // The first quad is the 'H' and the last the 'e' of 'line'; y grows upwards, so a lower line
    // gives a positive difference.
    EXPECT_GT(wrapped.front() - wrapped.back(), 15.0f) << "'line' moved down to a line of its own";

    briefing.wrap = false;
    build();
    ASSERT_EQ(quadCount(), 11u);
    const auto whole = lineBottoms();
    const auto [lowest, highest] = std::minmax_element(whole.begin(), whole.end());
    EXPECT_LT(*highest - *lowest, 10.0f) << "one line, running past the element";
}

TEST_F(UiQuadTest, AnOutlinedLabelDrawsItsRimAroundAndUnderTheLetters) {
    GameObject& root = canvas();
    GameObject& box = element(root, "Ammo", {0.0f, 0.0f}, {200, 100}, {200, 40}, false);
    auto& label = box.addComponent<Text>();
    label.text = "30";
    label.fontSize = 24;
    label.color = {1, 1, 1, 0.5f};
    build();
    ASSERT_EQ(quadCount(), 2u);
    // A copy, since the next build overwrites the mesh.
    const auto plain = std::vector<UiVertex>(mesh.vertices().begin(), mesh.vertices().end());

    label.outlineColor = {0, 0, 0, 0.8f};
    label.outlineWidth = 2.0f;
    build();
    ASSERT_EQ(quadCount(), 18u) << "eight rims of two letters, then the letters";
    // The letters come last, where they were, in their colour; the rims before them in the outline's,
    // under the label's own opacity, each shifted by the width one way round.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // Eight rims of two letters are 16 quads, so the letters start at vertex 96.
        const UiVertex& letter = mesh.vertices()[16 * 6 + i];
        EXPECT_EQ(letter.position, plain[i].position);
        EXPECT_EQ(letter.color, plain[i].color);
    }
    float widest = 0.0f;
    for (std::size_t rim = 0; rim < 8; ++rim) {
        const UiVertex& v = mesh.vertices()[rim * 2 * 6];
        // The outline's 0.8 times the label's 0.5.
        EXPECT_EQ(v.color, glm::vec4(0, 0, 0, 0.4f)) << "rim " << rim;
        const float shift = glm::length(v.position - plain[0].position);
        EXPECT_GT(shift, 0.5f) << "rim " << rim;
        widest = std::max(widest, shift);
    }
    // The limit leaves room for a shift of 2 along both axes, which is about 2.83 long.
    EXPECT_LT(widest, 3.5f) << "about the outline's width away";

    label.outlineColor.a = 0.0f;
    build();
    EXPECT_EQ(quadCount(), 2u) << "a clear outline draws nothing";
}

}  // namespace
}  // namespace aegis::uitest
