// The user interface drawn for real into an offscreen framebuffer and read back: solid and picture
// images, labels the right way up, fills, opacity over what lies below, and the sample menu (saved
// as a picture when AEGIS_UI_SNAPSHOT names a file). Skipped where no GL context can be made.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <epoxy/gl.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/asset_registry.h"
#include "engine/render/offscreen_gl_context.h"
#include "engine/render/ui/ui_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_test_support.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace aegis::uitest {
namespace {

// What the framebuffer holds, rows from the bottom like the screen's y.
class Pixels {
public:
    explicit Pixels(glm::ivec2 size) : size_(size), rgba_(static_cast<std::size_t>(size.x * size.y) * 4) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
    }
    glm::ivec3 at(int x, int y) const {
        const auto i = static_cast<std::size_t>((y * size_.x + x) * 4);
        return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
    }
    glm::ivec3 at(glm::vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels within [min, max) brighter than `floor` in every channel (by default: light grey to white).
    int countLight(glm::ivec2 min, glm::ivec2 max, glm::ivec3 floor = glm::ivec3(128)) const {
        int count = 0;
        for (int y = min.y; y < max.y; ++y)
            for (int x = min.x; x < max.x; ++x) count += glm::all(glm::greaterThan(at(x, y), floor));
        return count;
    }
    bool savePng(const std::string& file) const {
        stbi_flip_vertically_on_write(1);
        return stbi_write_png(file.c_str(), size_.x, size_.y, 4, rgba_.data(), size_.x * 4) != 0;
    }

private:
    glm::ivec2 size_;
    std::vector<std::uint8_t> rgba_;
};

void expectColor(glm::ivec3 got, glm::ivec3 expected, const char* what, int tolerance = 3) {
    const glm::ivec3 off = glm::abs(got - expected);
    EXPECT_LE(std::max({off.r, off.g, off.b}), tolerance)
        << what << ": got (" << got.r << ", " << got.g << ", " << got.b << "), expected (" << expected.r << ", "
        << expected.g << ", " << expected.b << ")";
}

class UiRenderTest : public UiTest {
public:
    void SetUp() override {
        std::string error;
        context = OffscreenGlContext::create(frame, error);
        if (!context) GTEST_SKIP() << "no GL context: " << error;
        ASSERT_TRUE(ui.init()) << (Log::lines().empty() ? "" : Log::lines().back());
    }

    // A canvas whose units are the frame's pixels.
    GameObject& pixelCanvas(const std::string& name = "Canvas") {
        GameObject& root = canvas(name);
        root.getComponent<Canvas>()->referenceResolution = glm::vec2(frame);
        return root;
    }
    GameObject& solid(GameObject& parent, const std::string& name, glm::vec2 center, glm::vec2 size, glm::vec4 color) {
        GameObject& o = element(parent, name, {0, 0}, center, size);
        o.getComponent<Image>()->color = color;
        return o;
    }
    Text& label(GameObject& parent, const std::string& name, glm::vec2 center, glm::vec2 size, const std::string& text,
                int fontSize, glm::vec4 color = {1, 1, 1, 1}) {
        Text& t = element(parent, name, {0, 0}, center, size, false).addComponent<Text>();
        t.text = text;
        t.fontSize = fontSize;
        t.color = color;
        t.alignment = TextAlignment::MiddleCenter;
        return t;
    }

    Pixels draw() {
        context->bindFramebuffer();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui.draw(engine.world(), frame);
        return Pixels(frame);
    }

    glm::ivec2 frame{320, 180};
    std::unique_ptr<OffscreenGlContext> context;
    UiRenderer ui{std::filesystem::path(AEGIS_SOURCE_DIR) / "content/fonts"};
};

TEST_F(UiRenderTest, DrawsImagesAndUprightTextOverTheFrame) {
    GameObject& root = pixelCanvas();
    solid(root, "Red", {80, 60}, {100, 60}, {1, 0, 0, 1});
    label(root, "Letter", {240, 100}, {120, 120}, "T", 96);
    glEnable(GL_DEPTH_TEST);  // as the 3D pass leaves it

    const Pixels pixels = draw();
    expectColor(pixels.at(80, 60), {255, 0, 0}, "the image's centre");
    expectColor(pixels.at(20, 60), {0, 0, 0}, "beside the image");
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE) << "the pass puts back what it changes";

    // The T's bar is at its top: the row with the most lit pixels lies in the upper part.
    int busiestRow = -1, busiest = 0, lowest = frame.y, highest = -1;
    for (int y = 40; y < 160; ++y) {
        const int lit = pixels.countLight({180, y}, {300, y + 1});
        if (lit > 0) lowest = std::min(lowest, y), highest = std::max(highest, y);
        if (lit > busiest) busiest = lit, busiestRow = y;
    }
    ASSERT_GT(busiest, 20) << "no text was drawn";
    EXPECT_GT(busiestRow, lowest + (highest - lowest) * 3 / 4) << "the letter is upside down";
    EXPECT_EQ(ui.lastStats().drawCalls, 1) << "the image and the letter share one draw";
}

TEST_F(UiRenderTest, FillsAndOpacityBlendOverWhatLiesBelow) {
    GameObject& root = pixelCanvas();
    GameObject& bar = solid(root, "Bar", {160, 150}, {200, 20}, {0, 1, 0, 1});
    bar.getComponent<Image>()->type = ImageType::Filled;
    bar.getComponent<Image>()->setFillAmount(0.5f);
    solid(root, "Red", {160, 60}, {200, 60}, {1, 0, 0, 1});
    GameObject& popup = element(root, "Popup", {0, 0}, {0, 0}, {0, 0}, false);
    popup.getComponent<RectTransform>()->anchorMax = {1, 1};  // over the whole canvas
    popup.addComponent<CanvasGroup>().setAlpha(0.5f);
    solid(popup, "Veil", {160, 60}, {100, 60}, {1, 1, 1, 1});
    solid(popup, "Hidden", {30, 150}, {20, 20}, {1, 1, 1, 1}).getComponent<Image>()->color.a = 0.0f;

    const Pixels pixels = draw();
    expectColor(pixels.at(110, 150), {0, 255, 0}, "the filled half");
    expectColor(pixels.at(210, 150), {0, 0, 0}, "the empty half");
    expectColor(pixels.at(160, 60), {255, 128, 128}, "white at half opacity over red");
    expectColor(pixels.at(80, 60), {255, 0, 0}, "red beside the veil");
    expectColor(pixels.at(30, 150), {0, 0, 0}, "a clear image");
}

TEST_F(UiRenderTest, SpritesShowTheirPicture) {
    // A content folder of its own, gone with the test however it ends.
    const ::aegis::testing::TempFolder folder("aegis-ui-sprites");
    const std::filesystem::path& contentRoot = folder.path();
    std::filesystem::create_directories(contentRoot / "ui");
    // Top half blue, bottom half yellow: drawn the right way up, blue is above.
    std::vector<std::uint8_t> picture(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool top = y < 4;
            const std::uint8_t texel[4] = {std::uint8_t(top ? 0 : 255), std::uint8_t(top ? 0 : 255),
                                           std::uint8_t(top ? 255 : 0), 255};
            std::copy(texel, texel + 4, picture.begin() + (y * 8 + x) * 4);
        }
    stbi_flip_vertically_on_write(0);
    ASSERT_TRUE(stbi_write_png((contentRoot / "ui/badge.png").c_str(), 8, 8, 4, picture.data(), 32));
    engine.install(std::make_unique<AssetRegistry>(contentRoot));

    GameObject& root = pixelCanvas();
    GameObject& badge = solid(root, "Badge", {100, 90}, {80, 80}, {1, 1, 1, 1});
    badge.getComponent<Image>()->sprite = std::make_shared<Sprite>("badge", glm::ivec2(8, 8));
    GameObject& lost = solid(root, "Lost", {250, 90}, {40, 40}, {0, 1, 1, 1});
    lost.getComponent<Image>()->sprite = std::make_shared<Sprite>("no_such_picture", glm::ivec2(8, 8));

    const Pixels pixels = draw();
    expectColor(pixels.at(100, 110), {0, 0, 255}, "the picture's top");
    expectColor(pixels.at(100, 70), {255, 255, 0}, "the picture's bottom");
    expectColor(pixels.at(250, 90), {0, 255, 255}, "a sprite without a picture, in its colour");
    EXPECT_TRUE(Log::contains("no_such_picture"));
}

// Pictures of every kind of side (powers of two or not, a single texel) are stored alike, some of
// them padded; each must still look as its own texels filtered and clamped at its edges would:
// compared with a reference bilinear sampler at a grid of pixels over the image.
TEST_F(UiRenderTest, PicturesOfAnySizeAreSampledAsTheirOwnTexels) {
    const ::aegis::testing::TempFolder folder("aegis-ui-picture-sizes");
    const std::filesystem::path& contentRoot = folder.path();
    std::filesystem::create_directories(contentRoot / "ui");
    engine.install(std::make_unique<AssetRegistry>(contentRoot));
    // Red steps up halfway across, green halfway down; a bad scale or padding moves or smears a step.
    const auto texel = [](glm::ivec2 size, int x, int y) {
        return glm::vec2(x >= size.x / 2 && size.x > 1 ? 255.0f : 0.0f, y >= size.y / 2 && size.y > 1 ? 255.0f : 0.0f);
    };
    // Bilinear filtering with clamped edges at (u, v), v from the top.
    const auto reference = [&texel](glm::ivec2 size, float u, float v) {
        const glm::vec2 at = glm::vec2(u, v) * glm::vec2(size) - 0.5f;
        const glm::ivec2 base(glm::floor(at));
        const glm::vec2 f = at - glm::floor(at);
        const auto clamped = [&](int x, int y) {
            return texel(size, std::clamp(x, 0, size.x - 1), std::clamp(y, 0, size.y - 1));
        };
        const glm::vec2 top = glm::mix(clamped(base.x, base.y), clamped(base.x + 1, base.y), f.x);
        const glm::vec2 bottom = glm::mix(clamped(base.x, base.y + 1), clamped(base.x + 1, base.y + 1), f.x);
        return glm::mix(top, bottom, f.y);
    };
    for (const glm::ivec2 size : {glm::ivec2(8, 8), glm::ivec2(6, 10), glm::ivec2(16, 5), glm::ivec2(1, 4),
                                  glm::ivec2(4, 1), glm::ivec2(2, 2), glm::ivec2(3, 64)}) {
        SCOPED_TRACE("a picture of " + std::to_string(size.x) + "x" + std::to_string(size.y));
        const std::string name = "steps_" + std::to_string(size.x) + "x" + std::to_string(size.y);
        std::vector<std::uint8_t> picture;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const glm::vec2 rg = texel(size, x, y);
                picture.insert(picture.end(), {std::uint8_t(rg.x), std::uint8_t(rg.y), 128, 255});
            }
        stbi_flip_vertically_on_write(0);
        ASSERT_TRUE(stbi_write_png((contentRoot / "ui" / (name + ".png")).c_str(), size.x, size.y, 4, picture.data(),
                                   size.x * 4));
        engine.world().clear();
        GameObject& root = pixelCanvas();
        // 80 pixels a side from (120, 50): pixel (i, j) samples u = (i + 0.5) / 80, v from the top.
        solid(root, "Steps", {160, 90}, {80, 80}, {1, 1, 1, 1}).getComponent<Image>()->sprite =
            std::make_shared<Sprite>(name, size);
        const Pixels pixels = draw();
        int wrong = 0;
        for (int i = 0; i < 80; i += 3)
            for (int j = 0; j < 80; j += 3) {
                const glm::vec2 expected = reference(size, (i + 0.5f) / 80.0f, 1.0f - (j + 0.5f) / 80.0f);
                const glm::ivec3 got = pixels.at(120 + i, 50 + j);
                const bool close = std::abs(got.r - expected.x) <= 6 && std::abs(got.g - expected.y) <= 6 &&
                                   std::abs(got.b - 128) <= 2;
                if (!close && wrong++ < 3)
                    ADD_FAILURE() << "pixel (" << i << ", " << j << ") of the image: got (" << got.r << ", " << got.g
                                  << ", " << got.b << "), expected (" << expected.x << ", " << expected.y << ", 128)";
            }
        EXPECT_EQ(wrong, 0) << "pixels unlike the picture's own texels";
    }
}

// A main menu as the game shows one: title, three buttons with labels, a half-filled loading bar
// a see-through panel over part of it and a turned badge, on a 1280x720 canvas.
class UiMenuRenderTest : public UiRenderTest {
public:
    UiMenuRenderTest() { frame = {1280, 720}; }
};

TEST_F(UiMenuRenderTest, SampleMenu) {
    GameObject& root = canvas("MainMenu");
    solid(root, "Backdrop", {640, 360}, {1280, 720}, {0.09f, 0.11f, 0.14f, 1});
    Text& title = label(root, "Title", {640, 610}, {900, 100}, "OPERATION AEGIS", 72, {0.95f, 0.78f, 0.2f, 1});
    title.font = "DejaVuSans-Bold";
    const char* captions[] = {"Play", "Weapon Store", "Settings"};
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 at{640, 450 - 95 * i};
        solid(root, std::string("Button") + captions[i], at, {360, 72}, {0.18f, 0.32f, 0.52f, 1});
        label(root, std::string("Label") + captions[i], at, {360, 72}, captions[i], 32);
    }
    // A turned "new" badge on the store button, its label turning with it.
    GameObject& badge = solid(root, "NewBadge", {830, 385}, {70, 30}, {0.85f, 0.15f, 0.15f, 1});
    badge.setLocalRotation(glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 0, 1)));
    label(badge, "NewLabel", {35, 15}, {70, 30}, "NEW", 18).font = "DejaVuSans-Bold";
    solid(root, "BarBack", {640, 120}, {600, 28}, {0.25f, 0.25f, 0.25f, 1});
    GameObject& fill = solid(root, "BarFill", {640, 120}, {600, 28}, {0.3f, 0.85f, 0.35f, 1});
    fill.getComponent<Image>()->type = ImageType::Filled;
    fill.getComponent<Image>()->setFillAmount(0.5f);
    Text& loading =
        label(root, "Loading", {640, 75}, {600, 40}, "Loading mission 50%\nArmory ready", 18, {0.85f, 0.85f, 0.85f, 1});
    loading.alignment = TextAlignment::UpperLeft;
    GameObject& panel = element(root, "Panel", {0, 0}, {1080, 300}, {320, 260}, false);
    panel.addComponent<CanvasGroup>().setAlpha(0.6f);
    solid(panel, "PanelBack", {160, 130}, {320, 260}, {0, 0, 0, 1});
    label(panel, "PanelText", {160, 130}, {300, 240}, "Credits: 12 500\nRank: Sergeant", 22);

    const Pixels pixels = draw();
    if (const char* file = std::getenv("AEGIS_UI_SNAPSHOT")) {
        EXPECT_TRUE(pixels.savePng(file)) << file;
    }

    EXPECT_EQ(ui.lastStats().drawCalls, 1) << "a menu without pictures is one draw";
    EXPECT_GT(pixels.countLight({190, 560}, {1090, 660}, {200, 150, 0}), 5000) << "the title, in gold";
    expectColor(pixels.at(640 - 150, 120), {77, 217, 89}, "the loading bar's filled half");
    expectColor(pixels.at(640 + 150, 120), {64, 64, 64}, "the loading bar's empty half");
    // The panel: black at 0.6 over the backdrop, the backdrop keeping 0.4 of itself.
    expectColor(pixels.at(940, 200), glm::ivec3(glm::round(glm::vec3(0.09f, 0.11f, 0.14f) * 0.4f * 255.0f)),
                "the panel");
}

}  // namespace
}  // namespace aegis::uitest
